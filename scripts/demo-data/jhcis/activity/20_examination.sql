-- Demo pupil examinations of the JHCIS database, after the schools and pupils: each school's pupils
-- see the cataract officer on one day of the last five weeks, the visit coded Z01.0 (and for one
-- pupil in twenty also H53.0, which lists the visit twice). The readings run through the stored
-- values of the VA table (feet and metre values, with and without the unit letter), good sight the
-- most common, so the examination list shows every grade's colour; some pupils have pinhole readings.
SET @anchor = CURDATE();
CREATE TEMPORARY TABLE demo_pupil_visit AS
SELECT s.pcucodeperson, s.pid, 700000 + s.pid AS visitno,
       @anchor - INTERVAL (3 + 7 * s.schoolno + (s.villcode % 4)) DAY AS visitdate
FROM personstudent s;

INSERT INTO visit (pcucode, visitno, visitdate, pcucodeperson, pid)
SELECT pcucodeperson, visitno, visitdate, pcucodeperson, pid FROM demo_pupil_visit ORDER BY visitno;
INSERT INTO visitdiag (pcucode, visitno, diagcode)
SELECT pcucodeperson, visitno, 'Z01.0' FROM demo_pupil_visit ORDER BY visitno;
INSERT INTO visitdiag (pcucode, visitno, diagcode)
SELECT pcucodeperson, visitno, 'H53.0' FROM demo_pupil_visit WHERE pid % 20 = 3 ORDER BY visitno;
INSERT INTO visitcataractofficer (pcucode, visitno, eyerightva, eyeleftva, eyerightph, eyeleftph)
SELECT pcucodeperson, visitno,
       ELT(1 + CRC32(CONCAT(pid, 'R')) % 40, '20/30F', '20/40F', '20/50F', '20/70F', '20/100F', '20/200F', '15/200F',
           '10/200F', '5/200F', 'CF 3F', 'CF 2F', 'CF 1F', 'HMF', 'PJF', 'PLF', 'no PLF', '6/9M', '6/12M', '4/60M',
           'CF 1M', 'no PLM', '20/50', '6/36', 'CF 2', 'HM', 'PJ', 'PL', 'no PL', '20/20F', '20/20F', '20/20F',
           '6/6M', '6/6M', '6/6M', '20/20', '20/20', '20/20', '6/6', '6/6', '6/6'),
       ELT(1 + CRC32(CONCAT(pid, 'L')) % 40, '20/20F', '20/20F', '20/20F', '20/20F', '6/6M', '6/6M', '6/6M', '6/6M',
           '20/20', '20/20', '20/20', '6/6', '6/6', '6/6', '20/30', '20/40', '20/70', '20/100', '20/200', '15/200',
           '10/200', '5/200', '6/18M', '6/24M', '6/60M', '5/60M', '3/60M', '2/60M', '6/9', '6/12', '4/60', '3/60',
           '2/60', 'CF 3M', 'CF 2M', 'HMM', 'PJM', 'PLM', 'CF 3', 'CF 1'),
       IF(CRC32(CONCAT(pid, 'P')) % 5 = 0, ELT(1 + CRC32(CONCAT(pid, 'RP')) % 4, '20/20F', '6/9M', '20/20', 'no PL'), NULL),
       IF(CRC32(CONCAT(pid, 'P')) % 5 = 0, ELT(1 + CRC32(CONCAT(pid, 'LP')) % 4, '20/20F', '6/6M', '20/30', 'PL'), NULL)
FROM demo_pupil_visit ORDER BY visitno;
DROP TEMPORARY TABLE demo_pupil_visit;
