-- HOSxP visits and eye-screen records: the tables and columns that the Snellen VA data set reads.
-- The volunteer screening data set reads some of them too, so each table is created only when it is
-- missing and each column added only when it is missing.
ALTER TABLE person ADD COLUMN IF NOT EXISTS patient_hn varchar(9) DEFAULT NULL;
ALTER TABLE person ADD KEY IF NOT EXISTS ix_patient_hn (patient_hn);

CREATE TABLE IF NOT EXISTS vn_stat (
    vn varchar(13) NOT NULL,
    hn varchar(9) DEFAULT NULL,
    vstdate date DEFAULT NULL,
    PRIMARY KEY (vn),
    KEY ix_hn (hn),
    KEY ix_vstdate (vstdate)
) ENGINE=InnoDB DEFAULT CHARSET=tis620 COLLATE=tis620_thai_ci;
ALTER TABLE vn_stat ADD COLUMN IF NOT EXISTS hn varchar(9) DEFAULT NULL;
ALTER TABLE vn_stat ADD COLUMN IF NOT EXISTS vstdate date DEFAULT NULL;

CREATE TABLE IF NOT EXISTS eye_screen (
    eye_screen_id int NOT NULL AUTO_INCREMENT,
    vn varchar(13) NOT NULL,
    r01 varchar(10) DEFAULT NULL,
    l01 varchar(10) DEFAULT NULL,
    PRIMARY KEY (eye_screen_id),
    KEY ix_vn (vn)
) ENGINE=InnoDB DEFAULT CHARSET=tis620 COLLATE=tis620_thai_ci;
ALTER TABLE eye_screen ADD COLUMN IF NOT EXISTS r01 varchar(10) DEFAULT NULL;
ALTER TABLE eye_screen ADD COLUMN IF NOT EXISTS l01 varchar(10) DEFAULT NULL;
