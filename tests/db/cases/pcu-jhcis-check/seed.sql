-- Pupil examination, JHCIS, for the data check: one pupil with readings the export's VA code table
-- does not know beside some it does, one visit a line (right uncorrected, left uncorrected, right
-- pinhole, left pinhole, as the table's columns stand), with a national ID the check takes as sound.
-- The comment of each line gives the codes the file carries (right, right pinhole, left, left pinhole).
INSERT INTO village (pcucode, villcode, villno, villname) VALUES ('03779', '40010101', '01', 'บ้านหนองแวง');
INSERT INTO villageschool (pcucode, villcode, schoolno, schoolname) VALUES ('03779', '40010101', '1', 'โรงเรียนบ้านหนองแวง');
INSERT INTO cschoolclass (classcode, classname) VALUES ('4', 'ชั้น 4');
INSERT INTO ctitle (titlecode, titlename) VALUES ('001', 'ด.ช.');
INSERT INTO house (pcucode, hcode, hno, villcode, pcucodeperson) VALUES ('03779', 1, '12/3', '40010101', '03779');
INSERT INTO person (pcucodeperson, pid, hcode, idcard, prename, fname, lname, sex, birth) VALUES
    ('03779', 1, 1, '1400200400007', '001', 'สมชาย', 'ใจดี', '1', '2016-03-05');
INSERT INTO personstudent (pcucodeperson, pid, villcode, schoolno, classeducate, classroom) VALUES
    ('03779', 1, '40010101', '1', '4', '1');
INSERT INTO visit (pcucode, visitno, visitdate, pcucodeperson, pid) VALUES
    ('03779', 1001, '2026-02-01', '03779', 1),
    ('03779', 1002, '2026-02-02', '03779', 1),
    ('03779', 1003, '2026-02-03', '03779', 1);
INSERT INTO visitdiag (pcucode, visitno, diagcode) VALUES ('03779', 1001, 'Z01.0'), ('03779', 1002, 'Z01.0'), ('03779', 1003, 'Z01.0');
INSERT INTO visitcataractofficer (pcucode, visitno, eyerightva, eyeleftva, eyerightph, eyeleftph) VALUES
    ('03779', 1001, '20/20F', '6/9 ', '6/6M', 'no PL'),  -- 14, 14, 6, 13
    ('03779', 1002, '20/25', 'CF3', NULL, ''),  -- empty, empty, empty, empty
    ('03779', 1003, ' 6/9', '๖/๖', 'CF 1', 'HM');  -- empty, 9, empty, 10
