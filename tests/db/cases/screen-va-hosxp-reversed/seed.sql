-- Snellen VA, HOSxP: one person with a reading inside 2026-01-01..2026-03-31, asked for with the
-- dates the wrong way round: nobody is listed.
INSERT INTO opdconfig (hospitalcode, hospitalname) VALUES ('07477', 'รพ.สต.บ้านทดสอบ');
INSERT INTO village (village_id, village_moo, village_name, address_id) VALUES (1, '1', 'บ้านหนองแวง', '400101'), (2, '12', 'บ้านโนนสูง', '400102');
INSERT INTO house (house_id, village_id, address) VALUES (1, 1, '12/3'), (2, 2, '45');
INSERT INTO person (person_id, patient_hn, house_id, cid, pname, fname, lname, sex, birthdate) VALUES
    (1, '000000001', 1, '3400100100001', 'นาย', 'สมชาย', 'ทดสอบ', '1', '1951-02-11');
INSERT INTO vn_stat (vn, hn, vstdate) VALUES
    ('6902001080001', '000000001', '2026-02-01');
INSERT INTO eye_screen (eye_screen_id, vn, r01, l01) VALUES
    (1, '6902001080001', '6/6', 'CF 3');
