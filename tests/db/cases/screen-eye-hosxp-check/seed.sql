-- Volunteer eye screening, HOSxP, with planted faults for the data check, each screened on a day of
-- his own so the order is fixed: 1 is sound; 2 has 1's cid (no finding: a person may be screened
-- on several visits) and a "|" in the first name (which stops the export); 3 has a wrong check
-- digit, a birth date and a screening date in the future. Range 2015 to 2099.
INSERT INTO opdconfig (hospitalcode, hospitalname) VALUES ('07477', 'รพ.สต.บ้านหนองแวง');
INSERT INTO village (village_id, village_moo, village_code, village_name, address_id) VALUES
    (1, '1', '40010101', 'บ้านหนองแวง', '400101');
INSERT INTO house (house_id, village_id, address) VALUES (1, 1, '12/3');
INSERT INTO person (person_id, patient_hn, house_id, village_id, cid, pname, fname, lname, sex, birthdate) VALUES
    (1, '000000001', 1, 1, '1101700203450', 'นาย', 'สมชาย', 'ใจดี', '1', '1950-05-03'),
    (2, '000000002', 1, 1, '1101700203450', 'นาง', 'สม|หญิง', 'ใจงาม', '2', '1952-01-15'),
    (3, '000000003', 1, 1, '1101700203451', 'นาย', 'บุญมี', 'ศรีสุข', '1', '2099-01-01');
INSERT INTO vn_stat (vn, hn, vstdate) VALUES
    ('580110000001', '000000001', '2015-01-10'),
    ('580210000002', '000000002', '2015-02-10'),
    ('980110000003', '000000003', '2098-01-10');
INSERT INTO ovstdiag (vn, icd10) VALUES ('580110000001', 'Z010'), ('580210000002', 'Z010'), ('980110000003', 'Z010');
