-- JHCIS villages and the visits of the cataract officer with their diagnoses: what the Snellen VA
-- data set reads (the class-teacher worksheet reads village too).
CREATE TABLE village (
    pcucode char(5) NOT NULL,
    villcode char(8) NOT NULL,
    villno char(2) DEFAULT NULL,
    villname varchar(50) DEFAULT NULL,
    PRIMARY KEY (pcucode,villcode)
) ENGINE=InnoDB DEFAULT CHARSET=tis620 COLLATE=tis620_thai_ci;

CREATE TABLE visit (
    pcucode char(5) NOT NULL,
    visitno int NOT NULL,
    visitdate date DEFAULT NULL,
    pcucodeperson char(5) DEFAULT NULL,
    pid int DEFAULT NULL,
    PRIMARY KEY (pcucode,visitno),
    KEY ix_person (pcucodeperson,pid),
    KEY ix_visitdate (visitdate)
) ENGINE=InnoDB DEFAULT CHARSET=tis620 COLLATE=tis620_thai_ci;

CREATE TABLE visitdiag (
    pcucode char(5) NOT NULL,
    visitno int NOT NULL,
    diagcode varchar(6) NOT NULL,
    PRIMARY KEY (pcucode,visitno,diagcode)
) ENGINE=InnoDB DEFAULT CHARSET=tis620 COLLATE=tis620_thai_ci;

CREATE TABLE visitcataractofficer (
    pcucode char(5) NOT NULL,
    visitno int NOT NULL,
    eyerightva varchar(20) DEFAULT NULL,
    eyeleftva varchar(20) DEFAULT NULL,
    eyerightph varchar(20) DEFAULT NULL,
    eyeleftph varchar(20) DEFAULT NULL,
    PRIMARY KEY (pcucode,visitno)
) ENGINE=InnoDB DEFAULT CHARSET=tis620 COLLATE=tis620_thai_ci;
