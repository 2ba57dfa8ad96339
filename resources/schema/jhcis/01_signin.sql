-- JHCIS user table, as far as sign-in reads it: the password is kept as typed.
CREATE TABLE `user` (
    pcucode char(5) NOT NULL DEFAULT '',
    username varchar(30) NOT NULL,
    password varchar(30) DEFAULT NULL,
    fname varchar(50) DEFAULT NULL,
    lname varchar(50) DEFAULT NULL,
    markdelete char(1) DEFAULT NULL,
    PRIMARY KEY (pcucode,username)
) ENGINE=InnoDB DEFAULT CHARSET=tis620 COLLATE=tis620_thai_ci;
