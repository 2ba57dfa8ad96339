-- JHCIS houses, villages and the visits of the cataract officer: the tables and columns that the
-- Snellen VA data set reads. The volunteer screening data set reads some of them too, so each table
-- is created only when it is missing and each column added only when it is missing.
ALTER TABLE person ADD COLUMN IF NOT EXISTS hcode int DEFAULT NULL;

CREATE TABLE IF NOT EXISTS house (
    pcucode char(5) NOT NULL,
    hcode int NOT NULL,
    hno varchar(75) DEFAULT NULL,
    villcode char(8) DEFAULT NULL,
    PRIMARY KEY (pcucode, hcode),
    KEY ix_villcode (villcode)
) ENGINE=InnoDB DEFAULT CHARSET=tis620 COLLATE=tis620_thai_ci;
ALTER TABLE house ADD COLUMN IF NOT EXISTS villcode char(8) DEFAULT NULL;
ALTER TABLE house ADD COLUMN IF NOT EXISTS hno varchar(75) DEFAULT NULL;
ALTER TABLE house ADD COLUMN IF NOT EXISTS pcucodeperson char(5) DEFAULT NULL;

CREATE TABLE IF NOT EXISTS village (
    pcucode char(5) NOT NULL,
    villcode char(8) NOT NULL,
    villno char(2) DEFAULT NULL,
    villname varchar(50) DEFAULT NULL,
    PRIMARY KEY (pcucode, villcode)
) ENGINE=InnoDB DEFAULT CHARSET=tis620 COLLATE=tis620_thai_ci;
ALTER TABLE village ADD COLUMN IF NOT EXISTS villno char(2) DEFAULT NULL;

CREATE TABLE IF NOT EXISTS visit (
    pcucode char(5) NOT NULL,
    visitno int NOT NULL,
    visitdate date DEFAULT NULL,
    pcucodeperson char(5) DEFAULT NULL,
    pid int DEFAULT NULL,
    PRIMARY KEY (pcucode, visitno),
    KEY ix_person (pcucodeperson, pid),
    KEY ix_visitdate (visitdate)
) ENGINE=InnoDB DEFAULT CHARSET=tis620 COLLATE=tis620_thai_ci;

CREATE TABLE IF NOT EXISTS visitdiag (
    pcucode char(5) NOT NULL,
    visitno int NOT NULL,
    diagcode varchar(6) NOT NULL,
    PRIMARY KEY (pcucode, visitno, diagcode)
) ENGINE=InnoDB DEFAULT CHARSET=tis620 COLLATE=tis620_thai_ci;

CREATE TABLE IF NOT EXISTS visitcataractofficer (
    pcucode char(5) NOT NULL,
    visitno int NOT NULL,
    eyerightva varchar(20) DEFAULT NULL,
    eyeleftva varchar(20) DEFAULT NULL,
    eyerightph varchar(20) DEFAULT NULL,
    eyeleftph varchar(20) DEFAULT NULL,
    PRIMARY KEY (pcucode, visitno)
) ENGINE=InnoDB DEFAULT CHARSET=tis620 COLLATE=tis620_thai_ci;
