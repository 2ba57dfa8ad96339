-- JHCIS houses and the volunteers' cataract screening (fingers counted at 3 metres, one eye at a
-- time): what the volunteer eye screening data set reads.
CREATE TABLE house (
    pcucode char(5) NOT NULL,
    hcode int NOT NULL,
    hno varchar(75) DEFAULT NULL,
    villcode char(8) DEFAULT NULL,
    pcucodeperson char(5) DEFAULT NULL,
    PRIMARY KEY (pcucode,hcode),
    KEY ix_villcode (villcode)
) ENGINE=InnoDB DEFAULT CHARSET=tis620 COLLATE=tis620_thai_ci;

CREATE TABLE visitcataractvolunteer (
    pcucodeperson char(5) NOT NULL,
    pid int NOT NULL,
    datescreen date NOT NULL,
    eyeright3m char(1) DEFAULT NULL,
    eyeleft3m char(1) DEFAULT NULL,
    PRIMARY KEY (pcucodeperson,pid,datescreen),
    KEY ix_datescreen (datescreen)
) ENGINE=InnoDB DEFAULT CHARSET=tis620 COLLATE=tis620_thai_ci;
