-- Pupil examination, HOSxP, for the data check: one pupil with readings the export's VA code table
-- does not know beside some it does, one examination a line (right uncorrected, right pinhole, left
-- uncorrected, left pinhole), with a national ID the check takes as sound. The comment of each
-- line gives the codes the file carries.
INSERT INTO opdconfig (hospitalcode, hospitalname) VALUES ('07477', 'รพ.สต.บ้านทดสอบ');
INSERT INTO village (village_id, village_moo, village_name, address_id) VALUES (1, '3', 'บ้านหนองแวง', '400101');
INSERT INTO house (house_id, village_id, address) VALUES (1, 1, '12/3');
INSERT INTO village_school (village_school_id, school_name) VALUES (1, 'โรงเรียนบ้านหนองแวง');
INSERT INTO village_school_class (village_school_class_id, village_school_class_name) VALUES (4, 'ชั้น 4');
INSERT INTO person (person_id, patient_hn, house_id, cid, pname, fname, lname, sex, birthdate) VALUES
    (1, '000000001', 1, '1400100400005', 'ด.ช.', 'สมชาย', 'ใจดี', '1', '2016-03-05');
INSERT INTO village_student (village_student_id, person_id, village_school_id, village_school_class_id, school_room_no) VALUES
    (1, 1, 1, 4, '1');
INSERT INTO ovst (vn, hn, vstdate) VALUES
    ('690201080000', '000000001', '2026-02-01'),
    ('690202080001', '000000001', '2026-02-02'),
    ('690203080002', '000000001', '2026-02-03');
INSERT INTO eye_screen (vn, r01, rph, l01, lph) VALUES
    ('690201080000', '6/6', '20/20', '6/9 ', 'no pl'),  -- 14, 14, 6, 13
    ('690202080001', '20/25', NULL, 'CF3', ''),  -- empty, empty, empty, empty
    ('690203080002', ' 6/9', 'FC1', '๖/๖', 'HM');  -- empty, 9, empty, 10
