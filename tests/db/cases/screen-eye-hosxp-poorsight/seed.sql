-- Volunteer eye screening, HOSxP: patients whom two selects of the union list with different
-- eye results on the same screening day, so their two rows may come in either order. Range 2015.
INSERT INTO opdconfig (hospitalcode, hospitalname) VALUES ('07477', 'รพ.สต.บ้านหนองแวง');
INSERT INTO village (village_id, village_moo, village_code, village_name, address_id) VALUES
    (1, '1', '40010101', 'บ้านหนองแวง', '400101'), (2, '2', '40010202', 'บ้านโนนสะอาด', '400102');
INSERT INTO house (house_id, village_id, address) VALUES (1, 1, '12/3'), (2, 2, '45');
INSERT INTO person (person_id, patient_hn, house_id, village_id, cid, pname, fname, lname, sex, birthdate) VALUES
    (11, '000000011', 1, 1, '3400100123471', 'นาย', 'ประเสริฐ', 'ใจดี', '1', '1950-01-01'),
    (12, '000000012', 2, 2, '3400100123472', 'นาง', 'ประไพ', 'ใจงาม', '2', '1951-02-02'),
    (13, '000000013', 1, 1, '3400100123473', 'นาย', 'ประยูร', 'ศรีสุข', '1', '1952-03-03');
INSERT INTO vn_stat (vn, hn, vstdate) VALUES
    ('580301000011', '000000011', '2015-03-01'),
    ('581101000012', '000000012', '2015-11-01'),
    ('580601000013', '000000013', '2015-06-01');
-- 13: the low-sight code H540 comes first, so the second select picks it.
INSERT INTO ovstdiag (vn, icd10) VALUES
    ('580301000011', 'Z010'),
    ('581101000012', 'Z010'),
    ('580601000013', 'H540'), ('580601000013', 'Z010');
INSERT INTO eye_screen (vn, r01, l01) VALUES
    ('580301000011', '20/200', '20/40'),
    ('581101000012', '20/40', '5/200');
