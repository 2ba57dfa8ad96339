-- Snellen VA, JHCIS: one person with a reading inside 2026-01-01..2026-03-31, asked for with the
-- dates the wrong way round: nobody is listed.
INSERT INTO ctitle (titlecode, titlename) VALUES ('003', 'นาย'), ('005', 'นาง');
INSERT INTO village (pcucode, villcode, villno, villname) VALUES ('03779', '40010101', '01', 'บ้านหนองแวง'), ('03779', '40010205', '05', 'บ้านโนนสูง');
INSERT INTO house (pcucode, hcode, hno, villcode, pcucodeperson) VALUES ('03779', 1, '12/3', '40010101', '03779'), ('03779', 2, '45', '40010205', '03779');
INSERT INTO person (pcucodeperson, pid, hcode, idcard, prename, fname, lname, sex, birth) VALUES
    ('03779', 1, 1, '1400100200001', '003', 'สมชาย', 'ทดสอบ', '1', '1951-02-11');
INSERT INTO visit (pcucode, visitno, visitdate, pcucodeperson, pid) VALUES
    ('03779', 1001, '2026-02-01', '03779', 1);
INSERT INTO visitdiag (pcucode, visitno, diagcode) VALUES
    ('03779', 1001, 'H54.0');
INSERT INTO visitcataractofficer (pcucode, visitno, eyerightva, eyeleftva, eyerightph, eyeleftph) VALUES
    ('03779', 1001, '20/200', '20/200', NULL, NULL);
