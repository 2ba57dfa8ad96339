-- HOSxP person register: the tables and columns the data sets read (person.patient_hn links a
-- person to the visits; village.village_code holds the area code).
CREATE TABLE opdconfig (
    hospitalcode varchar(5) NOT NULL,
    hospitalname varchar(250) DEFAULT NULL,
    PRIMARY KEY (hospitalcode)
) ENGINE=InnoDB DEFAULT CHARSET=tis620 COLLATE=tis620_thai_ci;

CREATE TABLE village (
    village_id int NOT NULL,
    village_moo varchar(3) DEFAULT NULL,
    village_code varchar(8) DEFAULT NULL,
    village_name varchar(200) DEFAULT NULL,
    address_id varchar(6) DEFAULT NULL,
    PRIMARY KEY (village_id)
) ENGINE=InnoDB DEFAULT CHARSET=tis620 COLLATE=tis620_thai_ci;

CREATE TABLE house (
    house_id int NOT NULL,
    village_id int DEFAULT NULL,
    address varchar(50) DEFAULT NULL,
    road varchar(150) DEFAULT NULL,
    PRIMARY KEY (house_id),
    KEY ix_village (village_id)
) ENGINE=InnoDB DEFAULT CHARSET=tis620 COLLATE=tis620_thai_ci;

CREATE TABLE person (
    person_id int NOT NULL,
    patient_hn varchar(9) DEFAULT NULL,
    house_id int DEFAULT NULL,
    village_id int DEFAULT NULL,
    cid varchar(13) DEFAULT NULL,
    pname varchar(25) DEFAULT NULL,
    fname varchar(100) DEFAULT NULL,
    lname varchar(100) DEFAULT NULL,
    sex char(1) DEFAULT NULL,
    birthdate date DEFAULT NULL,
    death char(1) DEFAULT 'N',
    house_regist_type_id int DEFAULT NULL,
    pttype_hospmain varchar(5) DEFAULT NULL,
    pttype_hospsub varchar(5) DEFAULT NULL,
    nationality char(3) DEFAULT NULL,
    PRIMARY KEY (person_id),
    KEY ix_cid (cid),
    KEY ix_village (village_id),
    KEY ix_house (house_id),
    KEY ix_patient_hn (patient_hn)
) ENGINE=InnoDB DEFAULT CHARSET=tis620 COLLATE=tis620_thai_ci;
