-- Volunteer eye screening, JHCIS, with planted faults for the data check, one person per village
-- code so the order is fixed: 1 is sound; 2 has a line break in the last name (which stops the
-- export); 3 has a 12-digit idcard, no first name and a screening date in the future. Range 2015
-- to 2099.
INSERT INTO ctitle (titlecode, titlename) VALUES ('003', 'นาย'), ('004', 'นาง');
INSERT INTO house (pcucode, hcode, hno, villcode) VALUES
    ('03779', 1, '12', '40010101'), ('03779', 2, '7/1', '40010102'), ('03779', 3, '99', '40010103');
INSERT INTO person (pcucodeperson, pid, hcode, idcard, prename, fname, lname, sex, birth, provcodemoi, distcodemoi, subdistcodemoi) VALUES
    ('03779', 1, 1, '1101700203450', '004', 'สมศรี', 'ใจดี', '2', '1950-03-05', '40', '01', '01'),
    ('03779', 2, 2, '3100100123451', '003', 'สมปอง', 'ใจ\r\nงาม', '1', '1949-11-30', '40', '01', '01'),
    ('03779', 3, 3, '110170020345', '003', '', 'ศรีสุข', '1', '1960-01-01', '40', '01', '01');
INSERT INTO visitcataractvolunteer (pcucodeperson, pid, datescreen, eyeright3m, eyeleft3m) VALUES
    ('03779', 1, '2015-03-01', 'N', 'Y'),
    ('03779', 2, '2015-02-01', 'Y', 'Y'),
    ('03779', 3, '2098-06-01', 'Y', 'Y');
