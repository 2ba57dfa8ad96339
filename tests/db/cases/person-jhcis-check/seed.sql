-- Population, JHCIS, with planted faults for the data check, listed in pid order: 1 is sound; 2 has
-- an all-zero idcard and a tab and a backslash in its names (written escaped in the findings); 3
-- repeats 1's idcard and has a line break in its house number (which stops the export); 4 has no
-- idcard and a birth date in the future; 5 was born more than 120 years back; 6 has no birth date, an
-- escape sequence that would hide the terminal's text in its first name and a DEL and a byte TIS-620
-- lacks in its last name (each control written \xHH in the findings); 7 was born on 0000-00-00.
INSERT INTO ctitle (titlecode, titlename) VALUES ('003', 'นาย'), ('005', 'นาง');
INSERT INTO person (pcucodeperson, pid, idcard, prename, fname, lname, sex, birth, mumoi, hnomoi, provcodemoi,
                    distcodemoi, subdistcodemoi, hosmain, hossub, nation, typelive) VALUES
    ('03779', 1, '1101700203450', '003', 'สมชาย', 'ใจดี', '1', '1980-03-05', '1', '12/3', '40', '01', '01', '10669', '03779', '099', '1'),
    ('03779', 2, '0000000000000', '005', 'สม\tหญิง', 'ใจ\\ดี', '2', '1982-11-20', '2', '45', '40', '01', '01', '10669', '03779', '099', '1'),
    ('03779', 3, '1101700203450', '003', 'สมปอง', 'ใจงาม', '1', '1970-01-01', '3', '7\n8', '40', '01', '01', '10669', '03779', '099', '1'),
    ('03779', 4, '', '005', 'สมศรี', 'มีสุข', '2', '2099-01-01', '4', '9', '40', '01', '01', '10669', '03779', '099', '1'),
    ('03779', 5, '3100100123451', '003', 'สมบุญ', 'มีสุข', '1', '1890-01-01', '5', '10', '40', '01', '01', '10669', '03779', '099', '1'),
    ('03779', 6, '1101700203468', '005', CONCAT(CONVERT('สม' USING tis620), CHAR(27 USING tis620), CONVERT('[8mใจ' USING tis620)), CONCAT(CONVERT('ดี' USING tis620), CHAR(127 USING tis620), CHAR(252 USING tis620)), '2', NULL, '6', '11', '40', '01', '01', '10669', '03779', '099', '1'),
    ('03779', 7, '1101700203476', '003', 'สมคิด', 'มีสุข', '1', '0000-00-00', '7', '12', '40', '01', '01', '10669', '03779', '099', '1');
