-- Demo users of the JHCIS database (passwords in scripts/demo's greeting).
INSERT INTO `user` (pcucode, username, password, fname, lname) VALUES
    ('03779', 'adm', '1111', 'สุดา', 'ทองดี'),
    ('03779', 'nurse01', 'ตาดี', 'มาลี', 'ศรีสวัสดิ์');
