-- Population, HOSxP: one person per village number so the order is fixed, and one person for
-- each way of being left out.
INSERT INTO opdconfig (hospitalcode, hospitalname) VALUES ('07477', 'รพ.สต.บ้านหนองแวง');
INSERT INTO village (village_id, village_moo, village_name, address_id) VALUES
    (1, '1', 'บ้านหนองแวง', '400101'), (2, '2', 'บ้านโนนสะอาด', '400101'), (3, '3', 'บ้านโคกกลาง', '400102'),
    (4, '4', 'บ้านดอนตาล', '400102'), (5, '0', 'นอกเขต', '400103');
INSERT INTO house (house_id, village_id, address) VALUES (1, 1, '12/3'), (2, 2, '45'), (3, 3, '7/8'), (4, 5, '1');
INSERT INTO person (person_id, house_id, village_id, cid, pname, fname, lname, sex, birthdate, death,
                    house_regist_type_id, pttype_hospmain, pttype_hospsub, nationality) VALUES
    (1, 2, 2, '3400100123457', 'นาง', 'สมหญิง', 'ใจดี', '2', '1982-11-20', 'N', 3, '10669', '07477', '099'),
    (2, 1, 1, '3400100123456', 'นาย', 'สมชาย', 'ใจดี', '1', '1980-03-05', 'N', 1, '10669', '07477', '099'),
    -- no house row: listed with an empty address; an empty cid is listed too
    (3, 99, 3, '', 'ด.ญ.', 'ปิยะนุช', 'ศรีสุข', '2', '2015-12-31', 'N', 1, '10669', '07477', '099'),
    -- no main or sub unit: written empty
    (4, 3, 4, '1400100234561', 'นาย', 'ก้องภพ', 'มีสุข', '1', '1950-01-01', 'N', 1, NULL, NULL, '099'),
    (10, 1, 1, '3400100000010', 'นาย', 'ตาย', 'แล้ว', '1', '1940-01-01', 'Y', 1, '10669', '07477', '099'),
    (11, 1, 1, '3400100000011', 'นาย', 'ทะเบียน', 'สอง', '1', '1940-01-01', 'N', 2, '10669', '07477', '099'),
    (12, 4, 5, '3400100000012', 'นาย', 'หมู่', 'ศูนย์', '1', '1940-01-01', 'N', 1, '10669', '07477', '099'),
    (13, 1, NULL, '3400100000013', 'นาย', 'ไม่มี', 'หมู่บ้าน', '1', '1940-01-01', 'N', 1, '10669', '07477', '099'),
    (14, 1, 1, NULL, 'นาย', 'ไม่มี', 'เลขบัตร', '1', '1940-01-01', 'N', 1, '10669', '07477', '099');
