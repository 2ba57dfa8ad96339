-- Volunteer eye screening, HOSxP: a from-date after the to-date finds no one.
INSERT INTO opdconfig (hospitalcode, hospitalname) VALUES ('07477', 'รพ.สต.บ้านหนองแวง');
INSERT INTO village (village_id, village_moo, village_code, village_name, address_id) VALUES
    (1, '1', '40010101', 'บ้านหนองแวง', '400101'), (2, '2', '40010202', 'บ้านโนนสะอาด', '400102');
INSERT INTO house (house_id, village_id, address) VALUES (1, 1, '12/3'), (2, 2, '45');
INSERT INTO person (person_id, patient_hn, house_id, village_id, cid, pname, fname, lname, sex, birthdate) VALUES
    (1, '000000001', 1, 1, '3400100123456', 'นาย', 'สมชาย', 'ใจดี', '1', '1950-05-03');
INSERT INTO vn_stat (vn, hn, vstdate) VALUES ('580110000001', '000000001', '2015-01-10');
INSERT INTO ovstdiag (vn, icd10) VALUES ('580110000001', 'Z010');
