-- JHCIS tables the examination reports read besides the list's: a person's contact address
-- (village number, postcode, province and district codes) and the province and district names.
CREATE TABLE personaddresscontact (
    pcucodeperson char(5) NOT NULL,
    pid int NOT NULL,
    mu char(2) DEFAULT NULL,
    postcode char(5) DEFAULT NULL,
    provcode char(2) DEFAULT NULL,
    distcode char(2) DEFAULT NULL,
    subdistcode char(2) DEFAULT NULL,
    KEY ix_pid (pid)
) ENGINE=InnoDB DEFAULT CHARSET=tis620 COLLATE=tis620_thai_ci;

CREATE TABLE cprovince (
    provcode char(2) NOT NULL,
    provname varchar(100) DEFAULT NULL,
    PRIMARY KEY (provcode)
) ENGINE=InnoDB DEFAULT CHARSET=tis620 COLLATE=tis620_thai_ci;

CREATE TABLE cdistrict (
    provcode char(2) NOT NULL,
    distcode char(2) NOT NULL,
    distname varchar(100) DEFAULT NULL,
    PRIMARY KEY (provcode, distcode)
) ENGINE=InnoDB DEFAULT CHARSET=tis620 COLLATE=tis620_thai_ci;
