-- HOSxP school registry: the schools, classes and pupils that the class-teacher worksheet reads.
CREATE TABLE village_school (
    village_school_id int NOT NULL,
    school_name varchar(150) DEFAULT NULL,
    village_id int DEFAULT NULL,
    PRIMARY KEY (village_school_id)
) ENGINE=InnoDB DEFAULT CHARSET=tis620 COLLATE=tis620_thai_ci;

CREATE TABLE village_school_class (
    village_school_class_id int NOT NULL,
    village_school_class_name varchar(100) DEFAULT NULL,
    PRIMARY KEY (village_school_class_id)
) ENGINE=InnoDB DEFAULT CHARSET=tis620 COLLATE=tis620_thai_ci;

CREATE TABLE village_student (
    village_student_id int NOT NULL,
    person_id int DEFAULT NULL,
    village_school_id int DEFAULT NULL,
    village_school_class_id int DEFAULT NULL,
    school_room_no varchar(10) DEFAULT NULL,
    PRIMARY KEY (village_student_id),
    KEY ix_school (village_school_id,village_school_class_id)
) ENGINE=InnoDB DEFAULT CHARSET=tis620 COLLATE=tis620_thai_ci;
