-- Population, JHCIS: a death record without a pid leaves out nobody; the person with a death
-- record of their own is still left out, and the living are listed.
INSERT INTO ctitle (titlecode, titlename) VALUES ('003', 'นาย'), ('005', 'นาง');
INSERT INTO person (pcucodeperson, pid, idcard, prename, fname, lname, sex, birth, mumoi, hnomoi, provcodemoi,
                    distcodemoi, subdistcodemoi, hosmain, hossub, nation, typelive) VALUES
    ('03779', 1, '3400100123456', '003', 'สมชาย', 'ใจดี', '1', '1980-03-05', '1', '12/3', '40', '01', '01', '10669', '03779', '099', '1'),
    ('03779', 2, '3400100123457', '005', 'สมหญิง', 'ใจดี', '2', '1982-07-11', '2', '45', '40', '01', '01', '10669', '03779', '099', '3'),
    ('03779', 13, '3400100000013', '003', 'เสีย', 'ชีวิต', '1', '1940-01-01', '1', '1', '40', '01', '01', '10669', '03779', '099', '1');
INSERT INTO persondeath (pcucodeperson, pid, deaddate) VALUES ('03779', NULL, '2025-06-01'), ('03779', 13, '2024-01-15');
