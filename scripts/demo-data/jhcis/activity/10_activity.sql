-- Demo activity of the JHCIS database, derived from the generated persons after they are loaded:
-- the villages and houses of the unit's sub-district, volunteer cataract screenings and cataract
-- officer visits in the six months before the day of loading, and the schools with their pupils.
-- Deterministic: the choices come from checksums of the person numbers, the dates count back from
-- the loading day.
SET @anchor = CURDATE();
-- The school year starts on 16 May.
SET @school_year = STR_TO_DATE(CONCAT(YEAR(@anchor) - IF(DATE_FORMAT(@anchor, '%m%d') < '0516', 1, 0), '-05-16'), '%Y-%m-%d');

-- Villages (moo 1 to 15) of the sub-district where most persons live, and their houses.
CREATE TEMPORARY TABLE demo_area AS
SELECT pcucodeperson AS pcucode, CONCAT(provcodemoi, distcodemoi, subdistcodemoi) AS area
FROM person WHERE provcodemoi IS NOT NULL AND distcodemoi IS NOT NULL AND subdistcodemoi IS NOT NULL
GROUP BY pcucodeperson, provcodemoi, distcodemoi, subdistcodemoi ORDER BY COUNT(*) DESC LIMIT 1;

INSERT INTO village (pcucode, villcode, villno, villname)
SELECT DISTINCT a.pcucode, CONCAT(a.area, LPAD(p.mumoi, 2, '0')), LPAD(p.mumoi, 2, '0'),
       ELT(p.mumoi, 'บ้านหนองแวง', 'บ้านโนนสูง', 'บ้านดอนแดง', 'บ้านโคกบัว', 'บ้านนากลาง', 'บ้านท่าช้าง',
           'บ้านป่าไผ่', 'บ้านห้วยทราย', 'บ้านดงเย็น', 'บ้านหัวขาม', 'บ้านโพธิ์ศรี', 'บ้านสร้างคำ',
           'บ้านคำม่วง', 'บ้านบึงใหญ่', 'บ้านวังน้อย')
FROM person p JOIN demo_area a ON a.pcucode = p.pcucodeperson
     AND CONCAT(p.provcodemoi, p.distcodemoi, p.subdistcodemoi) = a.area
WHERE p.mumoi + 0 BETWEEN 1 AND 15;

INSERT INTO house (pcucode, hcode, hno, villcode, pcucodeperson)
SELECT pcucode, ROW_NUMBER() OVER (ORDER BY villcode, hno), hno, villcode, pcucode
FROM (SELECT DISTINCT v.pcucode, v.villcode, p.hnomoi AS hno
      FROM person p JOIN demo_area a ON a.pcucode = p.pcucodeperson
           AND CONCAT(p.provcodemoi, p.distcodemoi, p.subdistcodemoi) = a.area
      JOIN village v ON v.pcucode = p.pcucodeperson AND v.villcode = CONCAT(a.area, LPAD(p.mumoi, 2, '0'))
      WHERE p.hnomoi IS NOT NULL) h;

UPDATE person p JOIN demo_area a ON a.pcucode = p.pcucodeperson
       AND CONCAT(p.provcodemoi, p.distcodemoi, p.subdistcodemoi) = a.area
JOIN house h ON h.pcucode = p.pcucodeperson AND h.villcode = CONCAT(a.area, LPAD(p.mumoi, 2, '0'))
       AND h.hno = p.hnomoi
SET p.hcode = h.hcode;

-- One living person in six aged 40 or more with a house is screened by a volunteer on a day of the
-- last six months; about three eyes in a hundred cannot count fingers at 3 metres ("N").
INSERT INTO visitcataractvolunteer (pcucodeperson, pid, datescreen, eyeright3m, eyeleft3m)
SELECT p.pcucodeperson, p.pid, @anchor - INTERVAL (CRC32(CONCAT(p.pid, 'day')) % 180) DAY,
       IF(CRC32(CONCAT(p.pid, 'R')) % 100 < 3, 'N', 'Y'), IF(CRC32(CONCAT(p.pid, 'L')) % 100 < 3, 'N', 'Y')
FROM person p
WHERE p.hcode IS NOT NULL AND p.birth IS NOT NULL AND TIMESTAMPDIFF(YEAR, p.birth, @anchor) >= 40
  AND p.pid % 6 = 0
  AND NOT EXISTS (SELECT 1 FROM persondeath d WHERE d.pcucodeperson = p.pcucodeperson AND d.pid = p.pid)
ORDER BY p.pid;

-- One living person in twenty aged 50 or more with a house sees the cataract officer on a day of
-- the last six months and is coded with low vision; the Snellen readings of both eyes, and for
-- some a pinhole reading.
CREATE TEMPORARY TABLE demo_officer AS
SELECT p.pcucodeperson, p.pid, 500000 + p.pid AS visitno,
       @anchor - INTERVAL (CRC32(CONCAT(p.pid, 'va')) % 180) DAY AS visitdate,
       ELT(1 + CRC32(CONCAT(p.pid, 'diag')) % 6, 'H54.2', 'H54.2', 'H54.5', 'H54.4', 'H54.1', 'H54.6') AS diagcode,
       ELT(1 + CRC32(CONCAT(p.pid, 'R')) % 17, '20/20', '20/30', '20/40', '20/50', '20/70', '20/70', '20/100',
           '20/100', '20/200', '20/200', '15/200', '10/200', '5/200', 'CF 3', 'CF 1', 'HM', 'PL') AS r,
       ELT(1 + CRC32(CONCAT(p.pid, 'L')) % 17, '20/20', '20/30', '20/40', '20/50', '20/70', '20/70', '20/100',
           '20/100', '20/200', '20/200', '15/200', '10/200', '5/200', 'CF 2', 'CF 1', 'HM', 'PJ') AS l,
       CRC32(CONCAT(p.pid, 'ph')) % 4 = 0 AS pinhole
FROM person p
WHERE p.hcode IS NOT NULL AND p.birth IS NOT NULL AND TIMESTAMPDIFF(YEAR, p.birth, @anchor) >= 50
  AND p.pid % 20 = 7
  AND NOT EXISTS (SELECT 1 FROM persondeath d WHERE d.pcucodeperson = p.pcucodeperson AND d.pid = p.pid);

INSERT INTO visit (pcucode, visitno, visitdate, pcucodeperson, pid)
SELECT pcucodeperson, visitno, visitdate, pcucodeperson, pid FROM demo_officer ORDER BY visitno;
INSERT INTO visitdiag (pcucode, visitno, diagcode) SELECT pcucodeperson, visitno, diagcode FROM demo_officer ORDER BY visitno;
INSERT INTO visitcataractofficer (pcucode, visitno, eyerightva, eyeleftva, eyerightph, eyeleftph)
SELECT pcucodeperson, visitno, r, l, IF(pinhole, '20/40', NULL), IF(pinhole, '20/50', NULL)
FROM demo_officer ORDER BY visitno;

-- Classes: three of kindergarten, six of primary school, six of secondary school.
INSERT INTO cschoolclass (classcode, classname) VALUES
    ('1', 'อนุบาล 1'), ('2', 'อนุบาล 2'), ('3', 'อนุบาล 3'),
    ('4', 'ประถมศึกษาปีที่ 1'), ('5', 'ประถมศึกษาปีที่ 2'), ('6', 'ประถมศึกษาปีที่ 3'),
    ('7', 'ประถมศึกษาปีที่ 4'), ('8', 'ประถมศึกษาปีที่ 5'), ('9', 'ประถมศึกษาปีที่ 6'),
    ('10', 'มัธยมศึกษาปีที่ 1'), ('11', 'มัธยมศึกษาปีที่ 2'), ('12', 'มัธยมศึกษาปีที่ 3'),
    ('13', 'มัธยมศึกษาปีที่ 4'), ('14', 'มัธยมศึกษาปีที่ 5'), ('15', 'มัธยมศึกษาปีที่ 6');

-- A primary school (kindergarten to primary 6) in moo 1, 2 and 3, a secondary school in moo 1.
INSERT INTO villageschool (pcucode, villcode, schoolno, schoolname)
SELECT pcucode, villcode, '1', CONCAT('โรงเรียน', villname) FROM village WHERE villno IN ('01', '02', '03');
INSERT INTO villageschool (pcucode, villcode, schoolno, schoolname)
SELECT pcucode, villcode, '2', CONCAT('โรงเรียน', SUBSTRING(villname, 5), 'วิทยา') FROM village WHERE villno = '01';

-- Nine children in ten of school age go to school, in the class of their age on the first day of
-- the school year (3 years old: kindergarten 1, 6: primary 1, 17: secondary 6): primary pupils to
-- one of the three primary schools, secondary ones to the secondary school; two rooms a class.
INSERT INTO personstudent (pcucodeperson, pid, villcode, schoolno, classeducate, classroom)
SELECT s.pcucodeperson, s.pid,
       CONCAT(a.area, IF(s.class_no >= 10, '01', LPAD(1 + s.mumoi % 3, 2, '0'))),
       IF(s.class_no >= 10, '2', '1'), s.class_no, CONCAT(1 + s.pid % 2)
FROM (SELECT p.pcucodeperson, p.pid, p.mumoi + 0 AS mumoi, TIMESTAMPDIFF(YEAR, p.birth, @school_year) - 2 AS class_no
      FROM person p
      WHERE p.hcode IS NOT NULL AND p.birth IS NOT NULL
        AND CRC32(CONCAT(p.pid, 'school')) % 10 < 9
        AND NOT EXISTS (SELECT 1 FROM persondeath d WHERE d.pcucodeperson = p.pcucodeperson AND d.pid = p.pid)) s
JOIN demo_area a ON a.pcucode = s.pcucodeperson
WHERE s.class_no BETWEEN 1 AND 15
ORDER BY s.pid;
