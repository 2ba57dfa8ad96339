-- Rows for the database module's own tests: one column of each kind a result can carry, and Thai text.
INSERT INTO opdconfig (hospitalcode, hospitalname) VALUES ('07477', 'โรงพยาบาลส่งเสริมสุขภาพตำบลบ้านหนองแวง');
INSERT INTO village (village_id, village_moo, village_name, address_id) VALUES
    (1, '1', 'บ้านหนองแวง', '400101'),
    (2, '2', 'บ้านโนนสะอาด', '400101');
INSERT INTO house (house_id, village_id, address) VALUES (1, 1, '12/3'), (2, 2, '45');
INSERT INTO person (person_id, house_id, village_id, cid, pname, fname, lname, sex, birthdate, death,
                    house_regist_type_id, pttype_hospmain, pttype_hospsub, nationality) VALUES
    (1, 1, 1, '3400100123456', 'นาย', 'สมชาย', 'ใจดี', '1', '1980-03-05', 'N', 1, '10669', '07477', '99'),
    (2, 1, 1, '3400100123457', 'นาง', 'สมหญิง', 'ใจดี', '2', '1982-11-20', 'N', 1, '10669', '07477', '99'),
    (3, 2, 2, '1400100234561', 'ด.ญ.', 'ปิยะนุช', 'ศรีสุข', '2', NULL, 'N', 3, '10669', '07477', '99');

CREATE TABLE sample_types (
    id int NOT NULL,
    small_signed smallint DEFAULT NULL,
    big_unsigned bigint unsigned DEFAULT NULL,
    amount decimal(12,2) DEFAULT NULL,
    ratio double DEFAULT NULL,
    visit_date date DEFAULT NULL,
    visit_at datetime DEFAULT NULL,
    visit_time time DEFAULT NULL,
    visit_year year DEFAULT NULL,
    title varchar(100) DEFAULT NULL,
    note text DEFAULT NULL,
    picture blob DEFAULT NULL,
    flags bit(8) DEFAULT NULL,
    PRIMARY KEY (id)
) ENGINE=InnoDB DEFAULT CHARSET=tis620 COLLATE=tis620_thai_ci;

INSERT INTO sample_types VALUES
    (1, -12, 18446744073709551615, 1234.50, 0.25, '2026-12-14', '2026-12-14 08:30:15', '13:45:00', 2026,
     'ตรวจตา', 'สายตาสั้น ต้องใส่แว่น', X'00FF0A0D27', b'10100101'),
    (2, NULL, NULL, NULL, NULL, '0000-00-00', NULL, NULL, NULL, NULL, '', NULL, NULL);
