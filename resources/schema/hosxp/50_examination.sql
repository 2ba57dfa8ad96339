-- HOSxP outpatient visits: the pupil examination list joins a pupil's visits (by hn) to the
-- eye-screen records of the visit (eye_screen.vn) and keeps those within a range of visit dates.
CREATE TABLE ovst (
    vn varchar(13) NOT NULL,
    hn varchar(9) DEFAULT NULL,
    vstdate date DEFAULT NULL,
    vsttime time DEFAULT NULL,
    PRIMARY KEY (vn),
    KEY ix_hn (hn),
    KEY ix_vstdate (vstdate)
) ENGINE=InnoDB DEFAULT CHARSET=tis620 COLLATE=tis620_thai_ci;
