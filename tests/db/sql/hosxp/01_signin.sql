-- Users for the sign-in tests, with the edge cases that matter.
INSERT INTO opduser (loginname, name, passweb, groupname, entryposition) VALUES
    ('admin', 'ผู้ดูแลระบบ', MD5('1234'), 'Admin', 'นักวิชาการคอมพิวเตอร์'),
    ('somsri', 'สมศรี ใจงาม', MD5('eye2026'), 'Nurse', 'พยาบาลวิชาชีพ'),
    -- edge cases of sign-in
    ('upper', 'ตัวพิมพ์ใหญ่', UPPER(MD5('1234')), 'Nurse', NULL),
    ('quote', 'มีอัญประกาศ', MD5('pa"ss''word'), 'Nurse', NULL),
    ('ผู้ใช้ไทย', 'ผู้ใช้ภาษาไทย', MD5(CONVERT('รหัสผ่าน' USING tis620)), 'Nurse', NULL),
    ('nopass', 'ไม่มีรหัส', NULL, 'Nurse', NULL),
    -- "?" is what a character outside TIS-620 would become on the way to the server
    ('question', 'เครื่องหมายคำถาม', MD5('?'), 'Nurse', NULL),
    ('q?', 'ชื่อมีคำถาม', MD5('1234'), 'Nurse', NULL);
-- A user with a photograph of 128 KiB, more than the sign-in test lets a result hold.
INSERT INTO opduser (loginname, name, passweb, groupname, picture) VALUES
    ('photo', 'มีรูปถ่าย', MD5('1234'), 'Nurse', REPEAT(UNHEX('FFD8'), 65536));
