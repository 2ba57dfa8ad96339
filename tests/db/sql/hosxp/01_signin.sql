-- HOSxP user table, as far as sign-in reads it. passweb holds the lower-case MD5 digest of the password.
CREATE TABLE opduser (
    loginname varchar(250) NOT NULL,
    name varchar(250) DEFAULT NULL,
    passweb varchar(250) DEFAULT NULL,
    groupname varchar(250) DEFAULT NULL,
    entryposition varchar(250) DEFAULT NULL,
    doctorcode varchar(7) DEFAULT NULL,
    account_disable char(1) DEFAULT 'N',
    KEY ix_loginname (loginname)
) ENGINE=InnoDB DEFAULT CHARSET=tis620 COLLATE=tis620_thai_ci;

INSERT INTO opduser (loginname, name, passweb, groupname, entryposition) VALUES
    ('admin', 'ผู้ดูแลระบบ', MD5('1234'), 'Admin', 'นักวิชาการคอมพิวเตอร์'),
    ('somsri', 'สมศรี ใจงาม', MD5('eye2026'), 'Nurse', 'พยาบาลวิชาชีพ'),
    -- edge cases of sign-in
    ('upper', 'ตัวพิมพ์ใหญ่', UPPER(MD5('1234')), 'Nurse', NULL),
    ('twin', 'แฝดคนแรก', MD5('first'), 'Nurse', NULL),
    ('twin', 'แฝดคนที่สอง', MD5('second'), 'Nurse', NULL),
    ('quote', 'มีอัญประกาศ', MD5('pa"ss''word'), 'Nurse', NULL),
    ('ผู้ใช้ไทย', 'ผู้ใช้ภาษาไทย', MD5(CONVERT('รหัสผ่าน' USING tis620)), 'Nurse', NULL),
    ('nopass', 'ไม่มีรหัส', NULL, 'Nurse', NULL);
