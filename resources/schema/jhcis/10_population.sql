-- JHCIS person register: the tables and columns the data sets read (person.hcode links a person
-- to a house of the person's unit: a house is keyed by the unit and hcode). The title code, name
-- and hospital columns have the sizes of units' own databases.
CREATE TABLE ctitle (
    titlecode varchar(3) NOT NULL,
    titlename varchar(30) DEFAULT NULL,
    PRIMARY KEY (titlecode)
) ENGINE=InnoDB DEFAULT CHARSET=tis620 COLLATE=tis620_thai_ci;

CREATE TABLE person (
    pcucodeperson char(5) NOT NULL,
    pid int NOT NULL,
    hcode int DEFAULT NULL,
    idcard varchar(13) DEFAULT NULL,
    prename varchar(20) DEFAULT NULL,
    fname varchar(25) DEFAULT NULL,
    lname varchar(35) DEFAULT NULL,
    sex char(1) DEFAULT NULL,
    birth date DEFAULT NULL,
    mumoi char(2) DEFAULT NULL,
    hnomoi varchar(75) DEFAULT NULL,
    provcodemoi char(2) DEFAULT NULL,
    distcodemoi char(2) DEFAULT NULL,
    subdistcodemoi char(2) DEFAULT NULL,
    hosmain varchar(9) DEFAULT NULL,
    hossub varchar(9) DEFAULT NULL,
    nation char(3) DEFAULT NULL,
    typelive char(1) DEFAULT NULL,
    PRIMARY KEY (pcucodeperson,pid),
    KEY ix_idcard (idcard),
    KEY ix_hcode (hcode)
) ENGINE=InnoDB DEFAULT CHARSET=tis620 COLLATE=tis620_thai_ci;

CREATE TABLE persondeath (
    pcucodeperson char(5) NOT NULL,
    pid int DEFAULT NULL,
    deaddate date DEFAULT NULL,
    KEY ix_pid (pid)
) ENGINE=InnoDB DEFAULT CHARSET=tis620 COLLATE=tis620_thai_ci;
