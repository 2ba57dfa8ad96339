-- Snellen VA, HOSxP, for the data check: readings the export's VA code table does not know, beside
-- some it does, with national IDs the check takes as sound. The comment of each row gives what the
-- file carries.
INSERT INTO opdconfig (hospitalcode, hospitalname) VALUES ('07477', 'รพ.สต.บ้านทดสอบ');
INSERT INTO village (village_id, village_moo, village_name, address_id) VALUES (1, '1', 'บ้านหนองแวง', '400101');
INSERT INTO house (house_id, village_id, address) VALUES (1, 1, '12/3');
INSERT INTO person (person_id, patient_hn, house_id, cid, pname, fname, lname, sex, birthdate) VALUES
    (1, '000000001', 1, '3400100200011', 'นาย', 'สมชาย', 'ทดสอบ', '1', '1951-02-11'),
    (2, '000000002', 1, '3400100200029', 'นาง', 'สมหญิง', 'ทดสอบ', '2', '1952-03-12'),
    (3, '000000003', 1, '3400100200037', 'นาย', 'มานะ', 'ทดสอบ', '1', '1953-04-13'),
    (4, '000000004', 1, '3400100200045', 'นาง', 'มานี', 'ทดสอบ', '2', '1954-05-14'),
    (5, '000000005', 1, '3400100200053', 'นาย', 'ปิติ', 'ทดสอบ', '1', '1955-06-15');
INSERT INTO vn_stat (vn, hn, vstdate) VALUES
    ('690201080001', '000000001', '2026-02-01'),
    ('690202080002', '000000002', '2026-02-02'),
    ('690203080003', '000000003', '2026-02-03'),
    ('690204080004', '000000004', '2026-02-04'),
    ('690205080005', '000000005', '2026-02-05');
INSERT INTO eye_screen (eye_screen_id, vn, r01, l01) VALUES
    (1, '690201080001', '6/6', '6/6 '),  -- va_r 14, va_l 14 (the server compares without trailing blanks)
    (2, '690202080002', '20/25', ' 6/9'),  -- va_r empty, va_l empty
    (3, '690203080003', 'CF 3', NULL),  -- va_r empty (the table spells it FC3), va_l empty
    (4, '690204080004', '', 'hm'),  -- va_r empty, va_l 10
    (5, '690205080005', '๖/๖', 'FC3');  -- va_r empty, va_l 7
