-- Population, JHCIS: the unit's only person has died, so nobody is listed and the file holds the
-- header alone, named with an empty unit code.
INSERT INTO person (pcucodeperson, pid, idcard, prename, fname, lname, sex, birth, mumoi, hnomoi, provcodemoi,
                    distcodemoi, subdistcodemoi, hosmain, hossub, nation, typelive) VALUES
    ('03779', 1, '3400100123456', '003', 'สมชาย', 'ใจดี', '1', '1980-03-05', '1', '12/3', '40', '01', '01', '10669', '03779', '099', '1');
INSERT INTO persondeath (pcucodeperson, pid, deaddate) VALUES ('03779', 1, '2025-06-01');
