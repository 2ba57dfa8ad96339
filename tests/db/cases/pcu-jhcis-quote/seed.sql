-- Pupil examination, JHCIS: an examined pupil, asked for with a school key that holds quotes: the
-- key stays a value and finds no school.
INSERT INTO village (pcucode, villcode, villno, villname) VALUES
    ('03779', '40010101', '01', 'บ้านหนองแวง'), ('03779', '40010103', '03', 'บ้านโนนสะอาด');
INSERT INTO villageschool (pcucode, villcode, schoolno, schoolname) VALUES
    ('03779', '40010101', '1', 'โรงเรียนบ้านหนองแวง'), ('03779', '40010101', '2', 'โรงเรียนวัดหนองแวง'),
    ('03779', '40010103', '1', 'โรงเรียนบ้านโนนสะอาด');
INSERT INTO cschoolclass (classcode, classname) VALUES
    ('1', 'ชั้น 1'),
    ('2', 'ชั้น 2'),
    ('3', 'ชั้น 3'),
    ('4', 'ชั้น 4'),
    ('5', 'ชั้น 5'),
    ('6', 'ชั้น 6'),
    ('7', 'ชั้น 7'),
    ('8', 'ชั้น 8'),
    ('9', 'ชั้น 9'),
    ('10', 'ชั้น 10'),
    ('11', 'ชั้น 11'),
    ('12', 'ชั้น 12'),
    ('13', 'ชั้น 13'),
    ('14', 'ชั้น 14'),
    ('15', 'ชั้น 15'),
    ('16', 'ชั้น 16'),
    ('99', 'ชั้น 99');
INSERT INTO ctitle (titlecode, titlename) VALUES ('001', 'ด.ช.'), ('002', 'ด.ญ.');
INSERT INTO house (pcucode, hcode, hno, villcode, pcucodeperson) VALUES ('03779', 1, '12/3', '40010101', '03779'), ('03779', 2, '45', '40010103', '03779');
INSERT INTO person (pcucodeperson, pid, hcode, idcard, prename, fname, lname, sex, birth) VALUES
    ('03779', 1, 1, '1400200000001', '001', 'สมชาย', 'ใจดี', '1', '2010-03-05');
INSERT INTO personstudent (pcucodeperson, pid, villcode, schoolno, classeducate, classroom) VALUES
    ('03779', 1, '40010101', '1', '4', '1');
INSERT INTO visit (pcucode, visitno, visitdate, pcucodeperson, pid) VALUES
    ('03779', 101, '2026-02-10', '03779', 1),
    ('03779', 102, '2026-03-05', '03779', 1);
INSERT INTO visitdiag (pcucode, visitno, diagcode) VALUES
    ('03779', 101, 'Z01.0'),
    ('03779', 102, 'H53.0');
INSERT INTO visitcataractofficer (pcucode, visitno, eyerightva, eyeleftva, eyerightph, eyeleftph) VALUES
    ('03779', 101, '20/20F', 'CF 2F', '6/9M', NULL),
    ('03779', 102, '4/60M', 'CF 1M', 'no PL', 'PLF');
