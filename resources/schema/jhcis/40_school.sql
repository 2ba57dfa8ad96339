-- JHCIS school registry: the schools, classes and pupils that the class-teacher worksheet reads.
CREATE TABLE villageschool (
    pcucode char(5) NOT NULL,
    villcode char(8) NOT NULL,
    schoolno varchar(4) NOT NULL,
    schoolname varchar(150) DEFAULT NULL,
    PRIMARY KEY (pcucode,villcode,schoolno)
) ENGINE=InnoDB DEFAULT CHARSET=tis620 COLLATE=tis620_thai_ci;

CREATE TABLE cschoolclass (
    classcode varchar(2) NOT NULL,
    classname varchar(100) DEFAULT NULL,
    PRIMARY KEY (classcode)
) ENGINE=InnoDB DEFAULT CHARSET=tis620 COLLATE=tis620_thai_ci;

CREATE TABLE personstudent (
    pcucodeperson char(5) NOT NULL,
    pid int NOT NULL,
    villcode char(8) DEFAULT NULL,
    schoolno varchar(4) DEFAULT NULL,
    classeducate varchar(2) DEFAULT NULL,
    classroom varchar(10) DEFAULT NULL,
    PRIMARY KEY (pcucodeperson,pid),
    KEY ix_school (villcode,schoolno,classeducate)
) ENGINE=InnoDB DEFAULT CHARSET=tis620 COLLATE=tis620_thai_ci;
