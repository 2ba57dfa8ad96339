-- Snellen VA, JHCIS, in a database that holds two units, 03779 and 03780, whose persons share pid 1
-- and whose visits share visitno 1001: each person is listed once, with the readings and the house
-- of their own unit. Range 2026-01-01 to 2026-03-31.
INSERT INTO ctitle (titlecode, titlename) VALUES ('003', 'นาย'), ('005', 'นาง');
INSERT INTO village (pcucode, villcode, villno, villname) VALUES
    ('03779', '40010101', '01', 'บ้านหนองแวง'), ('03780', '40020203', '03', 'บ้านโคกสูง');
INSERT INTO house (pcucode, hcode, hno, villcode, pcucodeperson) VALUES
    ('03779', 1, '12/3', '40010101', '03779'), ('03780', 1, '77', '40020203', '03780');
INSERT INTO person (pcucodeperson, pid, hcode, idcard, prename, fname, lname, sex, birth) VALUES
    ('03779', 1, 1, '1400100200001', '003', 'สมชาย', 'ทดสอบ', '1', '1951-02-11'),
    ('03780', 1, 1, '1400200300001', '005', 'สมหญิง', 'สองหน่วย', '2', '1952-03-12');
INSERT INTO visit (pcucode, visitno, visitdate, pcucodeperson, pid) VALUES
    ('03779', 1001, '2026-02-01', '03779', 1), ('03780', 1001, '2026-03-02', '03780', 1);
INSERT INTO visitdiag (pcucode, visitno, diagcode) VALUES ('03779', 1001, 'H54.0'), ('03780', 1001, 'H54.1');
INSERT INTO visitcataractofficer (pcucode, visitno, eyerightva, eyeleftva, eyerightph, eyeleftph) VALUES
    ('03779', 1001, '20/200', '20/200', NULL, NULL),  -- va_r 1, va_l 1
    ('03780', 1001, '20/40', '20/20', '20/20', NULL);  -- va_r 14, va_l 14
