-- HOSxP user table, as far as sign-in reads it, keyed by loginname as units' databases are.
-- passweb holds the lower-case MD5 digest of the password; picture, the user's photograph, is
-- one of the columns sign-in does not read.
CREATE TABLE opduser (
    loginname varchar(250) NOT NULL,
    name varchar(250) DEFAULT NULL,
    passweb varchar(250) DEFAULT NULL,
    groupname varchar(250) DEFAULT NULL,
    entryposition varchar(250) DEFAULT NULL,
    doctorcode varchar(7) DEFAULT NULL,
    account_disable char(1) DEFAULT 'N',
    picture longblob DEFAULT NULL,
    PRIMARY KEY (loginname)
) ENGINE=InnoDB DEFAULT CHARSET=tis620 COLLATE=tis620_thai_ci;
