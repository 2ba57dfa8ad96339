-- Users for the sign-in tests, with the edge cases that matter.
INSERT INTO `user` (pcucode, username, password, fname, lname) VALUES
    ('03779', 'adm', '1111', 'สุดา', 'ทองดี'),
    ('03779', 'nurse01', 'ตาดี', 'มาลี', 'ศรีสวัสดิ์'),
    -- edge cases of sign-in
    ('03779', 'empty', '', 'ว่าง', 'เปล่า'),
    ('03779', 'quote', 'pa"ss''word', 'อัญ', 'ประกาศ'),
    ('03779', 'Case', 'Secret', 'ตัว', 'พิมพ์'),
    -- "?" is what a character outside TIS-620 would become on the way to the server
    ('03779', 'q?', '?', 'ถาม', 'คำถาม');
