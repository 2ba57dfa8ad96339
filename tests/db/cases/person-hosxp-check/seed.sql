-- Population, HOSxP, with planted faults for the data check, one person per village number so the
-- order is fixed: 1 is sound; 2 has a wrong check digit and a "|" in the first name (which stops
-- the export); 3 repeats 1's cid and has no birth date (which stops it too); 4 has a short cid, no
-- last name and a birth date in the future; 5 was born more than 120 years back.
INSERT INTO opdconfig (hospitalcode, hospitalname) VALUES ('07477', 'รพ.สต.บ้านหนองแวง');
INSERT INTO village (village_id, village_moo, village_name, address_id) VALUES
    (1, '1', 'บ้านหนองแวง', '400101'), (2, '2', 'บ้านโนนสะอาด', '400101'), (3, '3', 'บ้านโคกกลาง', '400102'),
    (4, '4', 'บ้านดอนตาล', '400102'), (5, '5', 'บ้านนาดี', '400103');
INSERT INTO person (person_id, house_id, village_id, cid, pname, fname, lname, sex, birthdate, death,
                    house_regist_type_id, pttype_hospmain, pttype_hospsub, nationality) VALUES
    (1, NULL, 1, '1101700203450', 'นาย', 'สมชาย', 'ใจดี', '1', '1980-03-05', 'N', 1, '10669', '07477', '099'),
    (2, NULL, 2, '1101700203451', 'นาง', 'สม|หญิง', 'ใจดี', '2', '1982-11-20', 'N', 1, '10669', '07477', '099'),
    (3, NULL, 3, '1101700203450', 'นาย', 'สมปอง', 'ใจงาม', '1', NULL, 'N', 1, '10669', '07477', '099'),
    (4, NULL, 4, '12345', 'นาง', 'สมศรี', '', '2', '2099-01-01', 'N', 1, '10669', '07477', '099'),
    (5, NULL, 5, '3100100123451', 'นาย', 'สมบุญ', 'มีสุข', '1', '1890-01-01', 'N', 1, '10669', '07477', '099');
