-- Population, JHCIS: the first listed person's last name holds a line break, which stops the export.
INSERT INTO ctitle (titlecode, titlename) VALUES ('003', 'นาย'), ('005', 'นาง');
INSERT INTO person (pcucodeperson, pid, idcard, prename, fname, lname, sex, birth, mumoi, hnomoi, provcodemoi,
                    distcodemoi, subdistcodemoi, hosmain, hossub, nation, typelive) VALUES
    ('03779', 1, '3400100123456', '003', 'สมชาย', 'ใจ\nดี', '1', '1980-03-05', '1', '12/3', '40', '01', '01', '10669', '03779', '099', '1'),
    ('03779', 2, '3400100123457', '005', 'สมหญิง', 'ใจดี', '2', '1982-11-20', '2', '45', '40', '01', '01', '10669', '03779', '099', '3');
