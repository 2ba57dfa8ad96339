-- Demo pupil examinations of the HOSxP database, after the schools and pupils: each school's pupils
-- are examined at the unit on one day of the last five weeks (one visit each, in ovst, with its
-- eye-screen record). The readings run through every stored value of the VA table, good sight the
-- most common, so the examination list shows every grade's colour; some pupils have pinhole readings.
SET @anchor = CURDATE();
INSERT INTO ovst (vn, hn, vstdate, vsttime)
SELECT CONCAT(DATE_FORMAT(d.vstdate, '%y%m%d'), '9', LPAD(p.person_id, 6, '0')), p.patient_hn, d.vstdate, '09:00:00'
FROM village_student st
JOIN person p ON p.person_id = st.person_id
JOIN (SELECT village_school_id, @anchor - INTERVAL (3 + 7 * village_school_id) DAY AS vstdate FROM village_school) d
    ON d.village_school_id = st.village_school_id
ORDER BY p.person_id;

INSERT INTO eye_screen (vn, r01, rph, l01, lph)
SELECT o.vn,
       ELT(1 + CRC32(CONCAT(o.hn, 'R')) % 40, '6/9', '6/12', '6/18', '6/24', '6/36', '6/60', '5/60', '4/60', '3/60',
           '2/60', '20/30', '20/40', '20/50', '20/70', '20/100', '20/200', '15/200', '10/200', '5/200', 'FC3', 'FC2',
           'FC1', 'HM', 'PJ', 'PL', 'NO PL', '6/6', '6/6', '6/6', '6/6', '6/6', '6/6', '20/20', '20/20', '20/20',
           '20/20', '20/20', '20/20', '20/20', '20/20'),
       IF(CRC32(CONCAT(o.hn, 'P')) % 5 = 0, ELT(1 + CRC32(CONCAT(o.hn, 'RP')) % 4, '6/6', '6/9', '20/20', 'NO PL'), NULL),
       ELT(1 + CRC32(CONCAT(o.hn, 'L')) % 40, '20/20', '20/20', '20/20', '20/20', '20/20', '6/6', '6/6', '6/6', '6/6',
           '6/6', '6/6', '6/6', '6/6', '20/30', '20/40', '20/50', '20/70', '20/100', '20/200', '15/200', '10/200',
           '5/200', '6/9', '6/12', '6/18', '6/24', '6/36', '6/60', '5/60', '4/60', '3/60', '2/60', 'FC3', 'FC2', 'FC1',
           'HM', 'PJ', 'PL', 'NO PL', '6/6'),
       IF(CRC32(CONCAT(o.hn, 'P')) % 5 = 0, ELT(1 + CRC32(CONCAT(o.hn, 'LP')) % 4, '6/6', '20/30', '20/20', 'PL'), NULL)
FROM ovst o
ORDER BY o.vn;
