-- HOSxP visits, their diagnoses and the eye-screen records: what the volunteer eye screening and
-- the Snellen VA data sets read. A screening is a visit coded Z010.
CREATE TABLE vn_stat (
    vn varchar(13) NOT NULL,
    hn varchar(9) DEFAULT NULL,
    vstdate date DEFAULT NULL,
    PRIMARY KEY (vn),
    KEY ix_hn (hn),
    KEY ix_vstdate (vstdate)
) ENGINE=InnoDB DEFAULT CHARSET=tis620 COLLATE=tis620_thai_ci;

CREATE TABLE ovstdiag (
    ovst_diag_id int NOT NULL AUTO_INCREMENT,
    vn varchar(13) NOT NULL,
    icd10 varchar(9) DEFAULT NULL,
    diagtype char(1) DEFAULT NULL,
    PRIMARY KEY (ovst_diag_id),
    KEY ix_vn (vn),
    KEY ix_icd10 (icd10)
) ENGINE=InnoDB DEFAULT CHARSET=tis620 COLLATE=tis620_thai_ci;

CREATE TABLE eye_screen (
    eye_screen_id int NOT NULL AUTO_INCREMENT,
    vn varchar(13) NOT NULL,
    r01 varchar(10) DEFAULT NULL,
    l01 varchar(10) DEFAULT NULL,
    rph varchar(10) DEFAULT NULL,
    lph varchar(10) DEFAULT NULL,
    PRIMARY KEY (eye_screen_id),
    KEY ix_vn (vn)
) ENGINE=InnoDB DEFAULT CHARSET=tis620 COLLATE=tis620_thai_ci;
