-- Volunteer eye screening, JHCIS: one person per village code, so the order is fixed; one person
-- screened twice (with the same results), one screened after the range, one whose title has no
-- ctitle row. Range 2015.
INSERT INTO ctitle (titlecode, titlename) VALUES ('003', 'นาย'), ('004', 'นาง'), ('005', 'นางสาว');
INSERT INTO house (pcucode, hcode, hno, villcode) VALUES
    ('03779', 1, '12', '40010101'), ('03779', 2, '7/1', '40010102'), ('03779', 3, '99', '40010103');
INSERT INTO person (pcucodeperson, pid, hcode, idcard, prename, fname, lname, sex, birth, provcodemoi, distcodemoi, subdistcodemoi) VALUES
    ('03779', 1, 2, '3400100223451', '004', 'สมศรี', 'ใจดี', '2', '1950-03-05', '40', '01', '02'),
    ('03779', 2, 1, '3400100223452', '003', 'สมปอง', 'ใจงาม', '1', '1949-11-30', '40', '01', '01'),
    ('03779', 3, 3, '3400100223453', '005', 'สมใจ', 'ศรีสุข', '2', NULL, '40', '01', '03'),
    ('03779', 4, 1, '3400100223454', '003', 'สมหมาย', 'มีสุข', '1', '1952-06-06', '40', '01', '01'),
    ('03779', 5, 1, '3400100223455', '999', 'สมพร', 'ไม่มีคำนำหน้า', '1', '1953-07-07', '40', '01', '01');
INSERT INTO visitcataractvolunteer (pcucodeperson, pid, datescreen, eyeright3m, eyeleft3m) VALUES
    ('03779', 1, '2015-03-01', 'N', 'Y'),
    ('03779', 2, '2015-02-01', 'Y', 'Y'),
    ('03779', 2, '2015-05-01', 'Y', 'Y'),
    ('03779', 3, '2015-04-01', NULL, ''),
    ('03779', 4, '2016-02-01', 'N', 'N'),
    ('03779', 5, '2015-06-01', 'Y', 'Y');
