-- Snellen VA, JHCIS, for the data check: readings the export's patterns do not match, for which the
-- file carries the plain reading where a code belongs, beside some they match, with national IDs the
-- check takes as sound. The comment of each row gives what the file carries.
INSERT INTO ctitle (titlecode, titlename) VALUES ('003', 'นาย'), ('005', 'นาง');
INSERT INTO village (pcucode, villcode, villno, villname) VALUES ('03779', '40010101', '01', 'บ้านหนองแวง');
INSERT INTO house (pcucode, hcode, hno, villcode, pcucodeperson) VALUES ('03779', 1, '12/3', '40010101', '03779');
INSERT INTO person (pcucodeperson, pid, hcode, idcard, prename, fname, lname, sex, birth) VALUES
    ('03779', 1, 1, '1400100300019', '003', 'สมชาย', 'ทดสอบ', '1', '1951-02-11'),
    ('03779', 2, 1, '1400100300027', '005', 'สมหญิง', 'ทดสอบ', '2', '1952-03-12'),
    ('03779', 3, 1, '1400100300035', '003', 'มานะ', 'ทดสอบ', '1', '1953-04-13'),
    ('03779', 4, 1, '1400100300043', '005', 'มานี', 'ทดสอบ', '2', '1954-05-14'),
    ('03779', 5, 1, '1400100300051', '003', 'ปิติ', 'ทดสอบ', '1', '1955-06-15');
INSERT INTO visit (pcucode, visitno, visitdate, pcucodeperson, pid) VALUES
    ('03779', 1001, '2026-02-01', '03779', 1),
    ('03779', 1002, '2026-02-02', '03779', 2),
    ('03779', 1003, '2026-02-03', '03779', 3),
    ('03779', 1004, '2026-02-04', '03779', 4),
    ('03779', 1005, '2026-02-05', '03779', 5);
INSERT INTO visitdiag (pcucode, visitno, diagcode) VALUES
    ('03779', 1001, 'H54.0'), ('03779', 1002, 'H54.1'), ('03779', 1003, 'H54.2'), ('03779', 1004, 'H54.4'),
    ('03779', 1005, 'H54.5');
INSERT INTO visitcataractofficer (pcucode, visitno, eyerightva, eyeleftva, eyerightph, eyeleftph) VALUES
    ('03779', 1001, '20/20F', '20/30', NULL, NULL),  -- va_r 14, va_l 6
    ('03779', 1002, '20/25', '6/6M', NULL, NULL),  -- va_r 20/25, va_l 6/6M (no metric patterns)
    ('03779', 1003, '20/40', 'PL', '', NULL),  -- va_r 20/40 (an empty pinhole reading is taken, and matches nothing), va_l 12
    ('03779', 1004, NULL, 'H.M.', '20/20', NULL),  -- va_r empty (no plain reading), va_l H.M.
    ('03779', 1005, 'CF 2', '20/50', 'c f 1', 'x');  -- va_r 9 (the pinhole), va_l 20/50 (pinhole x matches nothing)
