-- Demo activity of the HOSxP database, derived from the generated persons after they are loaded:
-- hospital numbers and village codes, volunteer eye screenings with their eye-screen readings in
-- the six months before the day of loading, and the schools with their pupils. Deterministic: the
-- choices come from checksums of the person numbers, the dates count back from the loading day.
SET @anchor = CURDATE();
-- The school year starts on 16 May.
SET @school_year = STR_TO_DATE(CONCAT(YEAR(@anchor) - IF(DATE_FORMAT(@anchor, '%m%d') < '0516', 1, 0), '-05-16'), '%Y-%m-%d');

UPDATE person SET patient_hn = LPAD(person_id, 9, '0') WHERE patient_hn IS NULL;
UPDATE village SET village_code = CONCAT(address_id, LPAD(village_moo, 2, '0'))
    WHERE village_code IS NULL AND address_id IS NOT NULL;

-- One living person in six aged 40 or more is screened once, on a day of the last six months;
-- about three in a hundred of them are found blind in both eyes (H542).
CREATE TEMPORARY TABLE demo_screen AS
SELECT person_id, patient_hn, vstdate,
       CONCAT(LPAD((YEAR(vstdate) + 543) % 100, 2, '0'), DATE_FORMAT(vstdate, '%m%d'), LPAD(person_id, 6, '0')) AS vn,
       CRC32(CONCAT(person_id, 'blind')) % 100 < 3 AS blind
FROM (SELECT person_id, patient_hn, @anchor - INTERVAL (CRC32(CONCAT(person_id, 'day')) % 180) DAY AS vstdate
      FROM person
      WHERE death = 'N' AND birthdate IS NOT NULL AND TIMESTAMPDIFF(YEAR, birthdate, @anchor) >= 40
        AND person_id % 6 = 0) s;

INSERT INTO vn_stat (vn, hn, vstdate) SELECT vn, patient_hn, vstdate FROM demo_screen ORDER BY vn;
-- The low-sight codes go in first: the screening list takes a patient's first code of the range.
INSERT INTO ovstdiag (vn, icd10, diagtype) SELECT vn, 'H542', '1' FROM demo_screen WHERE blind ORDER BY vn;
INSERT INTO ovstdiag (vn, icd10, diagtype) SELECT vn, 'Z010', IF(blind, '2', '1') FROM demo_screen ORDER BY vn;

-- Snellen readings of each screening visit: mostly good sight, some poor; the blind poorer still.
INSERT INTO eye_screen (vn, r01, l01)
SELECT vn,
       IF(blind, ELT(1 + CRC32(CONCAT(person_id, 'R')) % 4, 'FC1', 'HM', 'PL', 'NO PL'), ELT(1 + (
           SELECT COUNT(*) FROM (SELECT 40 AS b UNION ALL SELECT 45 UNION ALL SELECT 60 UNION ALL SELECT 63 UNION ALL
               SELECT 73 UNION ALL SELECT 81 UNION ALL SELECT 87 UNION ALL SELECT 91 UNION ALL SELECT 94 UNION ALL
               SELECT 95 UNION ALL SELECT 96 UNION ALL SELECT 97 UNION ALL SELECT 98 UNION ALL SELECT 99) t
           WHERE t.b <= CRC32(CONCAT(person_id, 'R')) % 100),
           '20/20', '6/6', '20/30', '6/9', '20/40', '20/50', '20/70', '20/100', '20/200', '15/200', '10/200',
           'FC3', 'FC1', 'HM', 'PL')),
       IF(blind, ELT(1 + CRC32(CONCAT(person_id, 'L')) % 4, 'FC2', 'HM', 'PL', 'PJ'), ELT(1 + (
           SELECT COUNT(*) FROM (SELECT 40 AS b UNION ALL SELECT 45 UNION ALL SELECT 60 UNION ALL SELECT 63 UNION ALL
               SELECT 73 UNION ALL SELECT 81 UNION ALL SELECT 87 UNION ALL SELECT 91 UNION ALL SELECT 94 UNION ALL
               SELECT 95 UNION ALL SELECT 96 UNION ALL SELECT 97 UNION ALL SELECT 98 UNION ALL SELECT 99) t
           WHERE t.b <= CRC32(CONCAT(person_id, 'L')) % 100),
           '20/20', '6/6', '20/30', '6/9', '20/40', '20/50', '20/70', '20/100', '20/200', '15/200', '5/200',
           'FC2', 'FC1', 'HM', 'PL'))
FROM demo_screen ORDER BY vn;

-- Classes: three of kindergarten, six of primary school, six of secondary school.
INSERT INTO village_school_class (village_school_class_id, village_school_class_name) VALUES
    (1, 'อนุบาล 1'), (2, 'อนุบาล 2'), (3, 'อนุบาล 3'),
    (4, 'ประถมศึกษาปีที่ 1'), (5, 'ประถมศึกษาปีที่ 2'), (6, 'ประถมศึกษาปีที่ 3'),
    (7, 'ประถมศึกษาปีที่ 4'), (8, 'ประถมศึกษาปีที่ 5'), (9, 'ประถมศึกษาปีที่ 6'),
    (10, 'มัธยมศึกษาปีที่ 1'), (11, 'มัธยมศึกษาปีที่ 2'), (12, 'มัธยมศึกษาปีที่ 3'),
    (13, 'มัธยมศึกษาปีที่ 4'), (14, 'มัธยมศึกษาปีที่ 5'), (15, 'มัธยมศึกษาปีที่ 6');

-- A primary school (kindergarten to primary 6) in each of the first three villages, a secondary
-- school in the first one.
CREATE TEMPORARY TABLE demo_village AS
SELECT village_id, village_name, ROW_NUMBER() OVER (ORDER BY village_id) AS n
FROM village WHERE village_moo <> '0' ORDER BY village_id LIMIT 3;
INSERT INTO village_school (village_school_id, school_name, village_id)
SELECT n, CONCAT('โรงเรียน', village_name), village_id FROM demo_village ORDER BY n;
INSERT INTO village_school (village_school_id, school_name, village_id)
SELECT 4, CONCAT('โรงเรียน', SUBSTRING(village_name, 5), 'วิทยา'), village_id FROM demo_village WHERE n = 1;

-- Nine children in ten of school age go to school, in the class of their age on the first day of
-- the school year (3 years old: kindergarten 1, 6: primary 1, 17: secondary 6): primary pupils
-- to one of the three primary schools, secondary ones to the secondary school; two rooms a class.
INSERT INTO village_student (village_student_id, person_id, village_school_id, village_school_class_id, school_room_no)
SELECT ROW_NUMBER() OVER (ORDER BY person_id), person_id,
       IF(class_no >= 10, 4, 1 + village_id % 3), class_no, CONCAT(1 + person_id % 2)
FROM (SELECT p.person_id, p.village_id, TIMESTAMPDIFF(YEAR, p.birthdate, @school_year) - 2 AS class_no
      FROM person p JOIN village v ON v.village_id = p.village_id
      WHERE p.death = 'N' AND p.birthdate IS NOT NULL AND v.village_moo <> '0'
        AND CRC32(CONCAT(p.person_id, 'school')) % 10 < 9) s
WHERE class_no BETWEEN 1 AND 15
ORDER BY person_id;
