-- HOSxP tables and columns the examination reports read besides the list's: the pupil's age in
-- years, the patient's address parts (house number, village number, sub-district, district,
-- province codes), the names of the sexes and of the address codes.
ALTER TABLE person ADD COLUMN age_y int DEFAULT NULL;

CREATE TABLE patient (
    hn varchar(9) NOT NULL,
    addrpart varchar(50) DEFAULT NULL,
    moopart varchar(3) DEFAULT NULL,
    tmbpart char(2) DEFAULT NULL,
    amppart char(2) DEFAULT NULL,
    chwpart char(2) DEFAULT NULL,
    PRIMARY KEY (hn)
) ENGINE=InnoDB DEFAULT CHARSET=tis620 COLLATE=tis620_thai_ci;

CREATE TABLE sex (
    code char(1) NOT NULL,
    name varchar(20) DEFAULT NULL,
    PRIMARY KEY (code)
) ENGINE=InnoDB DEFAULT CHARSET=tis620 COLLATE=tis620_thai_ci;

-- Province (amppart and tmbpart "00"), district (tmbpart "00") and sub-district names, keyed by
-- addressid as units' databases are: nothing keeps one province, district and sub-district from
-- standing twice.
CREATE TABLE thaiaddress (
    addressid int NOT NULL AUTO_INCREMENT,
    chwpart char(2) NOT NULL,
    amppart char(2) NOT NULL,
    tmbpart char(2) NOT NULL,
    name varchar(200) DEFAULT NULL,
    PRIMARY KEY (addressid),
    KEY ix_place (chwpart, amppart, tmbpart)
) ENGINE=InnoDB DEFAULT CHARSET=tis620 COLLATE=tis620_thai_ci;
