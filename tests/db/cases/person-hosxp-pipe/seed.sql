-- Population, HOSxP: the second listed person has a "|" in the first name, which stops the export.
INSERT INTO opdconfig (hospitalcode, hospitalname) VALUES ('07477', 'รพ.สต.บ้านหนองแวง');
INSERT INTO village (village_id, village_moo, village_name, address_id) VALUES (1, '1', 'บ้านหนองแวง', '400101'), (2, '2', 'บ้านโนนสะอาด', '400101');
INSERT INTO person (person_id, house_id, village_id, cid, pname, fname, lname, sex, birthdate, death,
                    house_regist_type_id, pttype_hospmain, pttype_hospsub, nationality) VALUES
    (1, NULL, 1, '3400100123456', 'นาย', 'สมชาย', 'ใจดี', '1', '1980-03-05', 'N', 1, '10669', '07477', '099'),
    (2, NULL, 2, '3400100123457', 'นาง', 'สม|หญิง', 'ใจดี', '2', '1982-11-20', 'N', 1, '10669', '07477', '099');
