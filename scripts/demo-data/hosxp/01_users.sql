-- Demo users of the HOSxP database (passwords in scripts/demo's greeting).
INSERT INTO opduser (loginname, name, passweb, groupname, entryposition) VALUES
    ('admin', 'ผู้ดูแลระบบ', MD5('1234'), 'Admin', 'นักวิชาการคอมพิวเตอร์'),
    ('somsri', 'สมศรี ใจงาม', MD5('eye2026'), 'Nurse', 'พยาบาลวิชาชีพ');

INSERT INTO opdconfig (hospitalcode, hospitalname) VALUES ('07477', 'โรงพยาบาลส่งเสริมสุขภาพตำบลบ้านหนองแวง');
