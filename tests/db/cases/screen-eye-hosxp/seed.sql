-- Volunteer eye screening, HOSxP: one patient per way of being listed or left out, each
-- screened on a day of his own so that the order by screening date is fixed. Range 2015.
INSERT INTO opdconfig (hospitalcode, hospitalname) VALUES ('07477', 'รพ.สต.บ้านหนองแวง');
INSERT INTO village (village_id, village_moo, village_code, village_name, address_id) VALUES
    (1, '1', '40010101', 'บ้านหนองแวง', '400101'), (2, '2', '40010202', 'บ้านโนนสะอาด', '400102');
INSERT INTO house (house_id, village_id, address) VALUES (1, 1, '12/3'), (2, 2, '45');
INSERT INTO person (person_id, patient_hn, house_id, village_id, cid, pname, fname, lname, sex, birthdate) VALUES
    (1, '000000001', 1, 1, '3400100123456', 'นาย', 'สมชาย', 'ใจดี', '1', '1950-05-03'),
    (2, '000000002', 1, 1, '3400100123457', 'นาง', 'สมหญิง', 'ใจงาม', '2', NULL),
    (3, '000000003', 2, 2, '3400100123458', 'นาย', 'บุญมี', 'ศรีสุข', '1', '1948-12-31'),
    (4, '000000004', 2, 2, '3400100123459', 'นาง', 'มาลี', 'ทองดี', '2', '1952-01-15'),
    (5, '000000005', 1, 1, '3400100123460', 'นาย', 'สมศักดิ์', 'มีสุข', '1', '1955-07-07'),
    (6, '000000006', 2, 2, '3400100123461', 'นาง', 'บัวลอย', 'แก้วใส', '2', '1949-02-28'),
    (7, '000000007', 1, 1, '3400100123462', 'นาย', 'ทองคำ', 'ดีงาม', '1', '1951-10-20');
INSERT INTO vn_stat (vn, hn, vstdate) VALUES
    ('580110000001', '000000001', '2015-01-10'),
    ('580210000002', '000000002', '2015-02-10'),
    ('580310000003', '000000003', '2015-03-10'),
    ('580410000004', '000000004', '2015-04-10'),
    ('590105000005', '000000005', '2016-01-05'),
    ('580510000006', '000000006', '2015-05-10'),
    ('580701000006', '000000006', '2015-07-01'),
    ('581101000006', '000000006', '2015-11-01'),
    ('580610000007', '000000007', '2015-06-10'),
    ('580611000007', '000000007', '2015-06-11');
-- Patient 3's low-sight code comes before the screening code, so it is the one the second
-- select picks.
INSERT INTO ovstdiag (vn, icd10) VALUES
    ('580110000001', 'Z010'),
    ('580210000002', 'Z010'),
    ('580310000003', 'H542'), ('580310000003', 'Z010'),
    ('580410000004', 'J00'),
    ('590105000005', 'Z010'),
    ('580510000006', 'Z010'), ('580701000006', 'Z010'), ('581101000006', 'I10'),
    ('580610000007', 'Z010'), ('580611000007', 'H543');
-- 2: "FC" is poor sight but no number, so the right eye still counts as seeing.
-- 4: poor sight without a Z010 visit. 6: "20/200" after the right eye's window, "HM" in the left's.
INSERT INTO eye_screen (vn, r01, l01) VALUES
    ('580210000002', 'FC', '20/20'),
    ('580410000004', '20/200', '20/200'),
    ('580701000006', '20/200', NULL),
    ('581101000006', '20/30', 'HM');
