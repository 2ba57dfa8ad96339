-- Volunteer eye screening, JHCIS, in a database that holds two units, 03779 and 03780, whose houses
-- share the numbers hcode 1 and 2 and whose persons share pid 1: each person is listed once, with the
-- house of their own unit. The person of unit 03780 in hcode 2 has no house in that unit (only 03779
-- has an hcode 2), so is not listed. Range 2015.
INSERT INTO ctitle (titlecode, titlename) VALUES ('003', 'นาย'), ('004', 'นาง');
INSERT INTO house (pcucode, hcode, hno, villcode) VALUES
    ('03779', 1, '12', '40010101'), ('03779', 2, '7/1', '40010102'),
    ('03780', 1, '55/5', '40020201');
INSERT INTO person (pcucodeperson, pid, hcode, idcard, prename, fname, lname, sex, birth, provcodemoi, distcodemoi, subdistcodemoi) VALUES
    ('03779', 1, 1, '3400100223451', '004', 'สมศรี', 'ใจดี', '2', '1950-03-05', '40', '01', '01'),
    ('03780', 1, 1, '3400200334562', '003', 'สมปอง', 'ใจงาม', '1', '1949-11-30', '40', '02', '02'),
    ('03780', 3, 2, '3400200334563', '003', 'สมหมาย', 'ไร้บ้าน', '1', '1952-06-06', '40', '02', '02');
INSERT INTO visitcataractvolunteer (pcucodeperson, pid, datescreen, eyeright3m, eyeleft3m) VALUES
    ('03779', 1, '2015-03-01', 'N', 'Y'),
    ('03780', 1, '2015-02-01', 'Y', 'N'),
    ('03780', 3, '2015-04-01', 'Y', 'Y');
