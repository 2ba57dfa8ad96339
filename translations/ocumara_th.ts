<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="th_TH" sourcelanguage="en">
    <context>
        <name>AtomicFile</name>
        <message>
            <source>Cannot create file "%1": the folder "%2" does not exist.</source>
            <translation>สร้างไฟล์ "%1" ไม่ได้: ไม่มีโฟลเดอร์ "%2"</translation>
        </message>
        <message>
            <source>Cannot create file "%1". %2</source>
            <translation>สร้างไฟล์ "%1" ไม่ได้ %2</translation>
        </message>
        <message>
            <source>Cannot replace file "%1". %2</source>
            <translation>แทนที่ไฟล์ "%1" ไม่ได้ %2</translation>
        </message>
        <message>
            <source>Cannot write file "%1"; no file was written. %2</source>
            <translation>เขียนไฟล์ "%1" ไม่ได้ จึงไม่ได้เขียนไฟล์ใด %2</translation>
        </message>
        <message>
            <source>Cannot read file "%1". %2</source>
            <translation>อ่านไฟล์ "%1" ไม่ได้ %2</translation>
        </message>
        <message>
            <source>The disk is full; free some space or choose another folder (%1)</source>
            <translation>ดิสก์เต็ม โปรดลบไฟล์ที่ไม่ใช้ หรือเลือกโฟลเดอร์อื่น (%1)</translation>
        </message>
        <message>
            <source>The file is larger than this computer allows (%1)</source>
            <translation>ไฟล์ใหญ่เกินกว่าที่เครื่องนี้ยอมให้ (%1)</translation>
        </message>
    </context>
    <context>
        <name>Check</name>
        <message>
            <source>list</source>
            <translation>รายการ</translation>
        </message>
        <message>
            <source>export</source>
            <translation>ส่งออก</translation>
        </message>
        <message>
            <source>village picker</source>
            <translation>รายการหมู่บ้าน</translation>
        </message>
        <message>
            <source>school picker</source>
            <translation>รายการโรงเรียน</translation>
        </message>
        <message>
            <source>class picker</source>
            <translation>รายการชั้นเรียน</translation>
        </message>
        <message>
            <source>parents&apos; letter</source>
            <translation>จดหมายแจ้งผู้ปกครอง</translation>
        </message>
        <message>
            <source>referral form</source>
            <translation>แบบฟอร์มส่งต่อ</translation>
        </message>
        <message>
            <source>list of pupils with abnormal eyesight</source>
            <translation>รายงานนักเรียนที่พบสายตาผิดปกติ</translation>
        </message>
        <message>
            <source>The database server did not say which version it is.</source>
            <translation>เครื่องแม่ข่ายฐานข้อมูลไม่ได้บอกรุ่นของตน</translation>
        </message>
        <message>
            <source>No database is chosen in the connection settings: there is nothing to check.</source>
            <translation>ค่าการเชื่อมต่อไม่ได้ระบุชื่อฐานข้อมูล จึงไม่มีสิ่งใดให้ตรวจสอบ</translation>
        </message>
        <message>
            <source>The database server&apos;s list of tables is not readable.</source>
            <translation>อ่านรายชื่อตารางจากเครื่องแม่ข่ายฐานข้อมูลไม่ได้</translation>
        </message>
        <message>
            <source>The database server&apos;s list of columns is not readable.</source>
            <translation>อ่านรายชื่อคอลัมน์จากเครื่องแม่ข่ายฐานข้อมูลไม่ได้</translation>
        </message>
        <message>
            <source>The query&apos;s table and column names could not be read: %1.</source>
            <translation>อ่านชื่อตารางและคอลัมน์ของคำสั่ง SQL ไม่ได้: %1</translation>
        </message>
    </context>
    <context>
        <name>CheckDatabase</name>
        <message>
            <source>Every data set can run on the database %1.</source>
            <translation>ข้อมูลทุกชุดทำงานได้บนฐานข้อมูล %1</translation>
        </message>
        <message>
            <source>%1 of %2 data sets cannot run on the database %3.</source>
            <translation>ข้อมูล %1 จาก %2 ชุดทำงานไม่ได้บนฐานข้อมูล %3</translation>
        </message>
    </context>
    <context>
        <name>CliSession</name>
        <message>
            <source>Cannot connect to the database server named in %1: %2</source>
            <translation>เชื่อมต่อเครื่องแม่ข่ายฐานข้อมูลที่ระบุไว้ใน %1 ไม่ได้: %2</translation>
        </message>
        <message>
            <source>Database link: %1</source>
            <translation>การเชื่อมต่อฐานข้อมูล: %1</translation>
        </message>
        <message>
            <source>Stopped by %1; no file was written.</source>
            <translation>หยุดทำงานเพราะ %1 จึงไม่ได้เขียนไฟล์ใด</translation>
        </message>
        <message>
            <source>Stopped by %1; the files finished before it stay as written.</source>
            <translation>หยุดทำงานเพราะ %1 ไฟล์ที่เขียนเสร็จก่อนหน้านั้นยังคงอยู่ตามที่เขียนไว้</translation>
        </message>
    </context>
    <context>
        <name>ConnectionSettings</name>
        <message>
            <source>The settings file %1 does not exist</source>
            <translation>ไม่มีไฟล์ค่าตั้ง %1</translation>
        </message>
        <message>
            <source>The settings file %1 is a folder, not a file</source>
            <translation>ไฟล์ค่าตั้ง %1 เป็นโฟลเดอร์ ไม่ใช่ไฟล์</translation>
        </message>
        <message>
            <source>The settings file %1 cannot be read: %2</source>
            <translation>อ่านไฟล์ค่าตั้ง %1 ไม่ได้: %2</translation>
        </message>
        <message>
            <source>The settings file %1 is empty</source>
            <translation>ไฟล์ค่าตั้ง %1 ว่างเปล่า</translation>
        </message>
        <message>
            <source>The settings file %1 has no [%2] section</source>
            <translation>ไฟล์ค่าตั้ง %1 ไม่มีส่วน [%2]</translation>
        </message>
        <message>
            <source>The settings file %1 gives DB_PORT '%2', which is not a port number (1 to 65535)</source>
            <translation>ไฟล์ค่าตั้ง %1 ระบุ DB_PORT เป็น '%2' ซึ่งไม่ใช่หมายเลขพอร์ต (1 ถึง 65535)</translation>
        </message>
        <message>
            <source>The settings file %1 names no USERNAME</source>
            <translation>ไฟล์ค่าตั้ง %1 ไม่ได้ระบุชื่อผู้ใช้ (USERNAME)</translation>
        </message>
    </context>
    <context>
        <name>ConsoleStatement</name>
        <message>
            <source>The statement holds the character %1, which the database connection cannot carry; it was not sent.</source>
            <translation>คำสั่งมีอักขระ %1 ซึ่งการเชื่อมต่อฐานข้อมูลส่งไม่ได้ จึงไม่ได้ส่งคำสั่งนี้</translation>
        </message>
    </context>
    <context>
        <name>DataSetQuery</name>
        <message>
            <source>The data set %1 is not available</source>
            <translation>ไม่มีชุดข้อมูล %1</translation>
        </message>
        <message>
            <source>The data set %1 has no such query</source>
            <translation>ชุดข้อมูล %1 ไม่มีคำสั่งค้นข้อมูลนี้</translation>
        </message>
    </context>
    <context>
        <name>Database</name>
        <message>
            <source>Out of memory</source>
            <translation>หน่วยความจำไม่พอ</translation>
        </message>
        <message>
            <source>The database server did not answer for %1 seconds, so the statement was given up (%2).</source>
            <translation>เครื่องแม่ข่ายฐานข้อมูลไม่ตอบนาน %1 วินาที จึงยกเลิกคำสั่งนี้ (%2)</translation>
        </message>
        <message>
            <source>The statement's connection was lost</source>
            <translation>การเชื่อมต่อของคำสั่งนี้ขาดหายไป</translation>
        </message>
        <message>
            <source>The statement takes %1 values, %2 were given</source>
            <translation>คำสั่งนี้รับค่า %1 ค่า แต่ได้รับมา %2 ค่า</translation>
        </message>
        <message>
            <source>A row of the result holds more than %1 bytes, more than one row can hold.</source>
            <translation>แถวหนึ่งของผลลัพธ์มีข้อมูลเกิน %1 ไบต์ ซึ่งมากกว่าที่หนึ่งแถวจะเก็บได้</translation>
        </message>
        <message>
            <source>The database server asked this computer for a file (LOAD DATA LOCAL INFILE). The program never sends a file of this computer to the server, so the statement was stopped.</source>
            <translation>เครื่องแม่ข่ายฐานข้อมูลขอไฟล์จากเครื่องนี้ (LOAD DATA LOCAL INFILE) โปรแกรมไม่ส่งไฟล์ใดของเครื่องนี้ไปยังเครื่องแม่ข่าย จึงหยุดคำสั่งนี้</translation>
        </message>
        <message>
            <source>The database server's answer could not be read; it is not what a MySQL server sends (%1).</source>
            <translation>อ่านคำตอบของเครื่องแม่ข่ายฐานข้อมูลไม่ได้ เพราะไม่ใช่คำตอบที่เครื่องแม่ข่าย MySQL ส่ง (%1)</translation>
        </message>
        <message>
            <source>(not named)</source>
            <translation>(ไม่ระบุชื่อ)</translation>
        </message>
        <message>
            <source>%1 gave no value</source>
            <translation>%1 ไม่ได้ให้ค่าใดกลับมา</translation>
        </message>
        <message>
            <source>The database server sent more than the program holds for one result (%1 MB, [Connection] MaxHeldMB in ocumara-defaults.ini), so the statement was stopped.</source>
            <translation>เครื่องแม่ข่ายฐานข้อมูลส่งข้อมูลมามากกว่าที่โปรแกรมเก็บได้ในผลลัพธ์หนึ่งชุด (%1 MB ตามค่า [Connection] MaxHeldMB ใน ocumara-defaults.ini) จึงหยุดคำสั่งนี้</translation>
        </message>
        <message>
            <source>The database server's answer could not be read: its row has no column %1 (it holds %2 columns).</source>
            <translation>อ่านคำตอบของเครื่องแม่ข่ายฐานข้อมูลไม่ได้: แถวของคำตอบไม่มีคอลัมน์ที่ %1 (มี %2 คอลัมน์)</translation>
        </message>
        <message>
            <source>The database server's answer could not be read: it has no row %1, column %2 (it holds %3 rows of %4 columns).</source>
            <translation>อ่านคำตอบของเครื่องแม่ข่ายฐานข้อมูลไม่ได้: ไม่มีแถวที่ %1 คอลัมน์ที่ %2 (มี %3 แถว แถวละ %4 คอลัมน์)</translation>
        </message>
        <message>
            <source>not encrypted</source>
            <translation>ไม่เข้ารหัส</translation>
        </message>
        <message>
            <source>%1, certificate verified</source>
            <translation>%1 ตรวจสอบใบรับรองแล้ว</translation>
        </message>
        <message>
            <source>%1, certificate not verified</source>
            <translation>%1 ไม่ได้ตรวจสอบใบรับรอง</translation>
        </message>
        <message>
            <source>The database server offers no encrypted link (TLS), and this program requires one ([Connection] ServerCA or RequireTLS in ocumara-defaults.ini), so it did not connect.</source>
            <translation>เครื่องแม่ข่ายฐานข้อมูลไม่มีการเชื่อมต่อแบบเข้ารหัส (TLS) แต่โปรแกรมนี้กำหนดให้ต้องเข้ารหัส ([Connection] ServerCA หรือ RequireTLS ใน ocumara-defaults.ini) จึงไม่เชื่อมต่อ</translation>
        </message>
        <message>
            <source>The database server's certificate could not be verified against the CA certificate %1 ([Connection] ServerCA in ocumara-defaults.ini): it is not signed by that CA, has expired, does not name the server as it is set here (%2), or the encrypted link could not be made (%3). The program did not connect.</source>
            <translation>ตรวจสอบใบรับรองของเครื่องแม่ข่ายฐานข้อมูลกับใบรับรอง CA %1 ([Connection] ServerCA ใน ocumara-defaults.ini) ไม่ผ่าน: ใบรับรองไม่ได้ลงนามโดย CA นี้ หมดอายุแล้ว ไม่ได้ระบุชื่อเครื่องแม่ข่ายตามที่ตั้งไว้ที่นี่ (%2) หรือสร้างการเชื่อมต่อแบบเข้ารหัสไม่ได้ (%3) โปรแกรมจึงไม่เชื่อมต่อ</translation>
        </message>
        <message>
            <source>The CA certificate %1 ([Connection] ServerCA in ocumara-defaults.ini) cannot be read, so the database server cannot be verified and the program did not connect.</source>
            <translation>อ่านใบรับรอง CA %1 ([Connection] ServerCA ใน ocumara-defaults.ini) ไม่ได้ จึงตรวจสอบเครื่องแม่ข่ายฐานข้อมูลไม่ได้ และโปรแกรมไม่เชื่อมต่อ</translation>
        </message>
        <message>
            <source>The database server asked for the password by the authentication method %1, which would let the password be read on its way to the server; the program does not send the password that way. For a MySQL 8 account (caching_sha2_password), name the server's CA certificate in [Connection] ServerCA of ocumara-defaults.ini, so that the link is verified, or give the account mysql_native_password.</source>
            <translation>เครื่องแม่ข่ายฐานข้อมูลขอรหัสผ่านด้วยวิธียืนยันตัวตน %1 ซึ่งอาจทำให้รหัสผ่านถูกอ่านได้ระหว่างทางไปยังเครื่องแม่ข่าย โปรแกรมจึงไม่ส่งรหัสผ่านด้วยวิธีนี้ สำหรับบัญชีผู้ใช้ MySQL 8 (caching_sha2_password) ให้ระบุใบรับรอง CA ของเครื่องแม่ข่ายใน [Connection] ServerCA ของ ocumara-defaults.ini เพื่อให้การเชื่อมต่อได้รับการตรวจสอบ หรือกำหนดให้บัญชีนั้นใช้ mysql_native_password</translation>
        </message>
        <message>
            <source>No user name is given for the database server; nothing was sent to it.</source>
            <translation>ไม่ได้ระบุชื่อผู้ใช้ของเครื่องแม่ข่ายฐานข้อมูล จึงไม่ได้ส่งสิ่งใดไปยังเครื่องแม่ข่าย</translation>
        </message>
    </context>
    <context>
        <name>DatabaseFailure</name>
        <message>
            <source>The connection to the database server was lost (the server restarted, or the network broke off). Try again; if it fails again, check that the server is running and the network.</source>
            <translation>การเชื่อมต่อกับเครื่องแม่ข่ายฐานข้อมูลขาดหาย (เครื่องแม่ข่ายเริ่มทำงานใหม่ หรือเครือข่ายขัดข้อง) ลองใหม่อีกครั้ง ถ้ายังไม่ได้ ตรวจสอบว่าเครื่องแม่ข่ายทำงานอยู่และตรวจสอบเครือข่าย</translation>
        </message>
        <message>
            <source>The database lacks a table or column that the program reads. Check that the connection settings name the database of the right system (HOSxP or JHCIS), and that its version is current.</source>
            <translation>ฐานข้อมูลไม่มีตารางหรือคอลัมน์ที่โปรแกรมอ่าน ตรวจสอบว่าการตั้งค่าการเชื่อมต่อระบุฐานข้อมูลของระบบที่ถูกต้อง (HOSxP หรือ JHCIS) และฐานข้อมูลเป็นรุ่นปัจจุบัน</translation>
        </message>
        <message>
            <source>The database named in the connection settings does not exist on this server. Check the database name.</source>
            <translation>ไม่มีฐานข้อมูลที่ระบุในการตั้งค่าการเชื่อมต่อบนเครื่องแม่ข่ายนี้ ตรวจสอบชื่อฐานข้อมูล</translation>
        </message>
        <message>
            <source>The database server did not answer the login. Check that the port in the connection settings is the MySQL server's and that no firewall blocks it, then try again.</source>
            <translation>เครื่องแม่ข่ายฐานข้อมูลไม่ตอบการเข้าสู่ระบบ ตรวจสอบว่าพอร์ตในการตั้งค่าการเชื่อมต่อเป็นพอร์ตของ MySQL และไม่มีไฟร์วอลล์ปิดกั้น แล้วลองใหม่</translation>
        </message>
        <message>
            <source>The database server has as many connections open as it allows. Close the programs that use it and are not needed, wait a moment and try again, or ask whoever looks after the server to allow more connections.</source>
            <translation>เครื่องแม่ข่ายฐานข้อมูลมีการเชื่อมต่อเต็มจำนวนที่อนุญาตแล้ว ปิดโปรแกรมที่ใช้ฐานข้อมูลแต่ไม่จำเป็น รอสักครู่แล้วลองใหม่ หรือขอให้ผู้ดูแลเครื่องแม่ข่ายเพิ่มจำนวนการเชื่อมต่อที่อนุญาต</translation>
        </message>
        <message>
            <source>The database server is shutting down. Wait until it has started again, then try again.</source>
            <translation>เครื่องแม่ข่ายฐานข้อมูลกำลังปิดการทำงาน รอจนเครื่องแม่ข่ายเริ่มทำงานใหม่แล้วจึงลองใหม่</translation>
        </message>
        <message>
            <source>The database server refused the user name or password. Check them in the connection settings (capital and small letters count).</source>
            <translation>เครื่องแม่ข่ายฐานข้อมูลไม่รับชื่อผู้ใช้หรือรหัสผ่าน ตรวจสอบทั้งสองค่าในการตั้งค่าการเชื่อมต่อ (ตัวพิมพ์ใหญ่และตัวพิมพ์เล็กถือว่าต่างกัน)</translation>
        </message>
        <message>
            <source>The database server took too long to answer. Try again later, or with a shorter date range; if it happens often, ask whoever looks after the server whether it is overloaded.</source>
            <translation>เครื่องแม่ข่ายฐานข้อมูลตอบช้าเกินไป ลองใหม่ภายหลัง หรือเลือกช่วงวันที่ให้สั้นลง ถ้าเกิดบ่อย ให้สอบถามผู้ดูแลเครื่องแม่ข่ายว่าเครื่องทำงานหนักเกินไปหรือไม่</translation>
        </message>
        <message>
            <source>The program cannot reach the database server. Check the server's name or address and the port in the connection settings, that the server computer is switched on with its MySQL service running, and the network.</source>
            <translation>โปรแกรมติดต่อเครื่องแม่ข่ายฐานข้อมูลไม่ได้ ตรวจสอบชื่อหรือที่อยู่ของเครื่องแม่ข่ายและพอร์ตในการตั้งค่าการเชื่อมต่อ ว่าเครื่องแม่ข่ายเปิดอยู่และบริการ MySQL ทำงานอยู่ และตรวจสอบเครือข่าย</translation>
        </message>
    </context>
    <context>
        <name>IniFile</name>
        <message>
            <source>The settings file %1 is written in the Thai code page 874 (as another program of this computer wrote it), which cannot hold the value given for %2; nothing was written.</source>
            <translation>ไฟล์ค่าตั้ง %1 เขียนด้วยรหัสหน้า 874 ของภาษาไทย (ตามที่โปรแกรมอื่นของเครื่องนี้เขียนไว้) ซึ่งเก็บค่าที่ให้สำหรับ %2 ไม่ได้ จึงไม่ได้เขียนสิ่งใด</translation>
        </message>
        <message>
            <source>The settings file %1 is not a regular file; it was not read.</source>
            <translation>ไฟล์ค่าตั้ง %1 ไม่ใช่ไฟล์ธรรมดา จึงไม่ได้อ่าน</translation>
        </message>
        <message>
            <source>The settings file %1 is larger than %2 KB; it was not read.</source>
            <translation>ไฟล์ค่าตั้ง %1 ใหญ่กว่า %2 KB จึงไม่ได้อ่าน</translation>
        </message>
    </context>
    <context>
        <name>PickerLists</name>
        <message>
            <source>%1 has no such picker</source>
            <translation>%1 ไม่มีรายการเลือกนี้</translation>
        </message>
    </context>
    <context>
        <name>Platform</name>
        <message>
            <source>The file is open in another program (such as Excel) or may not be replaced; close it there and try again. The old file is unchanged. (%1)</source>
            <translation>ไฟล์นี้เปิดอยู่ในโปรแกรมอื่น (เช่น Excel) หรือไม่อนุญาตให้แทนที่ ให้ปิดไฟล์ในโปรแกรมนั้นแล้วลองใหม่ ไฟล์เดิมยังไม่เปลี่ยนแปลง (%1)</translation>
        </message>
        <message>
            <source>the console closing</source>
            <translation>การปิดหน้าต่างคอนโซล</translation>
        </message>
    </context>
    <context>
        <name>ReportDocument</name>
        <message>
            <source>The citizen ID '%1' cannot be part of a file name; no file was written.</source>
            <translation>เลขประจำตัวประชาชน '%1' ใช้เป็นส่วนหนึ่งของชื่อไฟล์ไม่ได้ จึงไม่ได้เขียนไฟล์</translation>
        </message>
    </context>
    <context>
        <name>ReportTemplate</name>
        <message>
            <source>The report template %1 cannot be used: %2</source>
            <translation>ใช้แบบรายงาน %1 ไม่ได้: %2</translation>
        </message>
        <message>
            <source>Cannot load the report template %1: it is not a regular file</source>
            <translation>โหลดแบบรายงาน %1 ไม่ได้: ไม่ใช่ไฟล์ปกติ</translation>
        </message>
        <message>
            <source>Cannot load the report template %1: it is larger than %2 KB</source>
            <translation>โหลดแบบรายงาน %1 ไม่ได้: ไฟล์ใหญ่กว่า %2 KB</translation>
        </message>
        <message>
            <source>Cannot load the report template %1: %2</source>
            <translation>โหลดแบบรายงาน %1 ไม่ได้: %2</translation>
        </message>
        <message>
            <source>Cannot read the report template %1: %2</source>
            <translation>อ่านแบบรายงาน %1 ไม่ได้: %2</translation>
        </message>
        <message>
            <source>Cannot load the report template %1: it is not UTF-8 text</source>
            <translation>โหลดแบบรายงาน %1 ไม่ได้: ไม่ใช่ข้อความ UTF-8</translation>
        </message>
        <message>
            <source>Cannot load the report template %1: it is empty</source>
            <translation>โหลดแบบรายงาน %1 ไม่ได้: ไฟล์ว่างเปล่า</translation>
        </message>
        <message>
            <source>The report template %1 does not print the rows it is given: nothing of row %2 of %3 is on the page</source>
            <translation>แบบรายงาน %1 ไม่พิมพ์แถวข้อมูลที่ได้รับ: ไม่มีส่วนใดของแถวที่ %2 จาก %3 แถวอยู่บนหน้ากระดาษ</translation>
        </message>
    </context>
    <context>
        <name>ResultFile</name>
        <message>
            <source>Cannot open "%1" as a query result: %2</source>
            <translation>เปิด "%1" เป็นผลลัพธ์คำสั่งค้นข้อมูลไม่ได้: %2</translation>
        </message>
        <message>
            <source>the file is truncated or damaged</source>
            <translation>ไฟล์ไม่ครบหรือเสียหาย</translation>
        </message>
        <message>
            <source>it is not a result file of this program</source>
            <translation>ไม่ใช่ไฟล์ผลลัพธ์ของโปรแกรมนี้</translation>
        </message>
        <message>
            <source>it was written in format version %1, which this program does not read</source>
            <translation>ไฟล์เขียนด้วยรูปแบบรุ่น %1 ซึ่งโปรแกรมนี้อ่านไม่ได้</translation>
        </message>
        <message>
            <source>the file is damaged (unknown character set)</source>
            <translation>ไฟล์เสียหาย (ไม่รู้จักชุดอักขระ)</translation>
        </message>
        <message>
            <source>the file is damaged (column count)</source>
            <translation>ไฟล์เสียหาย (จำนวนคอลัมน์)</translation>
        </message>
        <message>
            <source>the file is damaged (column name)</source>
            <translation>ไฟล์เสียหาย (ชื่อคอลัมน์)</translation>
        </message>
        <message>
            <source>the file is damaged (column type)</source>
            <translation>ไฟล์เสียหาย (ชนิดคอลัมน์)</translation>
        </message>
        <message>
            <source>the file is damaged (row count)</source>
            <translation>ไฟล์เสียหาย (จำนวนแถว)</translation>
        </message>
        <message>
            <source>the file is damaged (check sum)</source>
            <translation>ไฟล์เสียหาย (ค่าตรวจสอบ)</translation>
        </message>
        <message>
            <source>column name</source>
            <translation>ชื่อคอลัมน์</translation>
        </message>
        <message>
            <source>column type</source>
            <translation>ชนิดคอลัมน์</translation>
        </message>
        <message>
            <source>the file is damaged (%1)</source>
            <translation>ไฟล์เสียหาย (%1)</translation>
        </message>
        <message>
            <source>it has a document type declaration, which result files never have</source>
            <translation>ไฟล์มีการประกาศชนิดเอกสาร ซึ่งไฟล์ผลลัพธ์ไม่เคยมี</translation>
        </message>
        <message>
            <source>it was written in a format version this program does not read</source>
            <translation>ไฟล์เขียนด้วยรูปแบบรุ่นที่โปรแกรมนี้อ่านไม่ได้</translation>
        </message>
        <message>
            <source>character set</source>
            <translation>ชุดอักขระ</translation>
        </message>
        <message>
            <source>row count</source>
            <translation>จำนวนแถว</translation>
        </message>
        <message>
            <source>fields</source>
            <translation>ฟิลด์</translation>
        </message>
        <message>
            <source>no fields</source>
            <translation>ไม่มีฟิลด์</translation>
        </message>
        <message>
            <source>row %1 has too many cells</source>
            <translation>แถวที่ %1 มีช่องข้อมูลมากเกินไป</translation>
        </message>
        <message>
            <source>row %1 holds %2, which the file's character set %3 cannot carry</source>
            <translation>แถวที่ %1 มี %2 ซึ่งชุดอักขระ %3 ของไฟล์เก็บไม่ได้</translation>
        </message>
        <message>
            <source>cell text</source>
            <translation>ข้อความในช่องข้อมูล</translation>
        </message>
        <message>
            <source>cell bytes</source>
            <translation>ไบต์ในช่องข้อมูล</translation>
        </message>
        <message>
            <source>unknown cell</source>
            <translation>ช่องข้อมูลที่ไม่รู้จัก</translation>
        </message>
        <message>
            <source>row %1 has too few cells</source>
            <translation>แถวที่ %1 มีช่องข้อมูลน้อยเกินไป</translation>
        </message>
        <message>
            <source>unknown element</source>
            <translation>ส่วนประกอบที่ไม่รู้จัก</translation>
        </message>
        <message>
            <source>content after the root element</source>
            <translation>มีเนื้อหาต่อท้ายส่วนประกอบหลัก</translation>
        </message>
        <message>
            <source>%1 rows announced, %2 found</source>
            <translation>ระบุไว้ %1 แถว แต่พบ %2 แถว</translation>
        </message>
        <message>
            <source>there is no such file</source>
            <translation>ไม่มีไฟล์นี้</translation>
        </message>
        <message>
            <source>the file is empty</source>
            <translation>ไฟล์ว่างเปล่า</translation>
        </message>
    </context>
    <context>
        <name>SqlTemplate</name>
        <message>
            <source>The query %1 is missing from the program</source>
            <translation>โปรแกรมไม่มีคำสั่งค้นข้อมูล %1</translation>
        </message>
        <message>
            <source>The query holds {{%1}}, which is not a fragment use such as {{va_code(e.r01)}}</source>
            <translation>คำสั่งค้นข้อมูลมี {{%1}} ซึ่งไม่ใช่การใช้ส่วนย่อยแบบ {{va_code(e.r01)}}</translation>
        </message>
        <message>
            <source>The query fragment %1 is used without its column</source>
            <translation>ใช้ส่วนย่อยของคำสั่ง %1 โดยไม่ระบุคอลัมน์</translation>
        </message>
        <message>
            <source>The query fragment %1 takes a column, not %2</source>
            <translation>ส่วนย่อยของคำสั่ง %1 รับชื่อคอลัมน์ ไม่ใช่ %2</translation>
        </message>
        <message>
            <source>The query fragment %1 is missing from the program</source>
            <translation>โปรแกรมไม่มีส่วนย่อยของคำสั่ง %1</translation>
        </message>
        <message>
            <source>The query fragment %1 is kept in more than one place</source>
            <translation>ส่วนย่อยของคำสั่ง %1 อยู่มากกว่าหนึ่งที่</translation>
        </message>
        <message>
            <source>The query fragment %1 holds {{%2}}, which is not its argument</source>
            <translation>ส่วนย่อยของคำสั่ง %1 มี {{%2}} ซึ่งไม่ใช่ค่าที่ส่งให้</translation>
        </message>
        <message>
            <source>The query fragment %1 never uses its argument</source>
            <translation>ส่วนย่อยของคำสั่ง %1 ไม่ได้ใช้ค่าที่ส่งให้</translation>
        </message>
        <message>
            <source>The query has no value for :%1</source>
            <translation>คำสั่งค้นข้อมูลไม่มีค่าสำหรับ :%1</translation>
        </message>
        <message>
            <source>The value for :%1 must be a number written in digits, not '%2'</source>
            <translation>ค่าสำหรับ :%1 ต้องเป็นตัวเลข ไม่ใช่ '%2'</translation>
        </message>
        <message>
            <source>The query does not use :%1</source>
            <translation>คำสั่งค้นข้อมูลไม่ได้ใช้ :%1</translation>
        </message>
    </context>
    <context>
        <name>SummaryReport</name>
        <message>
            <source>%1 rows have findings that would stop the delivery; no file was written (see ocumara-export month --check)</source>
            <translation>มีข้อมูล %1 แถวที่ทำให้ส่งข้อมูลไม่ได้ จึงไม่ได้เขียนไฟล์ (ดูรายการด้วย ocumara-export month --check)</translation>
        </message>
    </context>
    <context>
        <name>TConnectionSettingForm</name>
        <message>
            <source>The link to the database server: %1</source>
            <translation>การเชื่อมต่อกับเครื่องแม่ข่ายฐานข้อมูล: %1</translation>
        </message>
    </context>
    <context>
        <name>TMainForm</name>
        <message>
            <source>Windows opened from now on show dates with the Buddhist-era year (B.E.). Windows already open keep showing dates as before.</source>
            <translation>หน้าต่างที่เปิดหลังจากนี้จะแสดงวันที่เป็นปีพุทธศักราช (พ.ศ.) หน้าต่างที่เปิดอยู่แล้วยังแสดงวันที่แบบเดิม</translation>
        </message>
        <message>
            <source>Windows opened from now on show dates with the Christian-era year (A.D.). Windows already open keep showing dates as before.</source>
            <translation>หน้าต่างที่เปิดหลังจากนี้จะแสดงวันที่เป็นปีคริสต์ศักราช (ค.ศ.) หน้าต่างที่เปิดอยู่แล้วยังแสดงวันที่แบบเดิม</translation>
        </message>
    </context>
    <context>
        <name>TSQLQueryForm</name>
        <message>
            <source>1 row</source>
            <translation>1 แถว</translation>
        </message>
        <message>
            <source>%1 rows</source>
            <translation>%1 แถว</translation>
        </message>
        <message>
            <source>Reading the table list…</source>
            <translation>กำลังอ่านรายชื่อตาราง…</translation>
        </message>
        <message>
            <source>Running…</source>
            <translation>กำลังทำงาน…</translation>
        </message>
        <message>
            <source>There is no result to save.</source>
            <translation>ไม่มีผลลัพธ์ให้บันทึก</translation>
        </message>
        <message>
            <source>Saving…</source>
            <translation>กำลังบันทึก…</translation>
        </message>
        <message>
            <source>Opening…</source>
            <translation>กำลังเปิด…</translation>
        </message>
        <message>
            <source>Stopped.</source>
            <translation>หยุดแล้ว</translation>
        </message>
        <message>
            <source>The result reached the ceiling of %1 MB: %2 shown, the rest was not fetched.</source>
            <translation>ผลลัพธ์ถึงเพดาน %1 MB: แสดง %2 ส่วนที่เหลือไม่ได้ดึงมา</translation>
        </message>
        <message>
            <source>The result reached the ceiling of %1 MB: %2 shown from %3, the rest of the file was not read.</source>
            <translation>ผลลัพธ์ถึงเพดาน %1 MB: แสดง %2 จาก %3 ส่วนที่เหลือของไฟล์ไม่ได้อ่าน</translation>
        </message>
        <message>
            <source>Running… %1 received</source>
            <translation>กำลังทำงาน… ได้รับแล้ว %1</translation>
        </message>
        <message>
            <source>Stopped: %1 received; the result is incomplete.</source>
            <translation>หยุดแล้ว: ได้รับ %1 ผลลัพธ์ยังไม่ครบ</translation>
        </message>
        <message>
            <source>%1 tables</source>
            <translation>%1 ตาราง</translation>
        </message>
        <message>
            <source>Saved to %1</source>
            <translation>บันทึกไว้ที่ %1</translation>
        </message>
        <message>
            <source>%1 from %2</source>
            <translation>%1 จาก %2</translation>
        </message>
        <message>
            <source>%1 rows affected</source>
            <translation>มีผลกับ %1 แถว</translation>
        </message>
        <message>
            <source>Link: %1</source>
            <translation>การเชื่อมต่อ: %1</translation>
        </message>
    </context>
    <context>
        <name>TextExport</name>
        <message>
            <source>a "|"</source>
            <translation>เครื่องหมาย "|"</translation>
        </message>
        <message>
            <source>a carriage return</source>
            <translation>อักขระปัดแคร่ (CR)</translation>
        </message>
        <message>
            <source>a line feed</source>
            <translation>อักขระขึ้นบรรทัดใหม่ (LF)</translation>
        </message>
        <message>
            <source>The unit code '%1' cannot be part of a file name; no file was written.</source>
            <translation>รหัสหน่วยบริการ '%1' ใช้เป็นส่วนหนึ่งของชื่อไฟล์ไม่ได้ จึงไม่ได้เขียนไฟล์</translation>
        </message>
        <message>
            <source>No export folder is given: choose the folder to write to. No file was written.</source>
            <translation>ยังไม่ได้ระบุโฟลเดอร์ส่งออก ให้เลือกโฟลเดอร์ที่จะเขียนไฟล์ ยังไม่ได้เขียนไฟล์ใด</translation>
        </message>
        <message>
            <source>The value of %1 holds %2, which would split the record in the text file (row %3, cid %4); no file was written.</source>
            <translation>ค่าของ %1 มี%2 ซึ่งจะแยกระเบียนในไฟล์ข้อความ (แถวที่ %3, เลขบัตรประชาชน %4) จึงไม่ได้เขียนไฟล์</translation>
        </message>
        <message>
            <source>Cannot write file "%1". %2</source>
            <translation>เขียนไฟล์ "%1" ไม่ได้ %2</translation>
        </message>
        <message>
            <source>'%1' is not a valid date and time (row %2, cid %3)</source>
            <translation>'%1' ไม่ใช่วันที่และเวลาที่ถูกต้อง (แถวที่ %2, เลขบัตรประชาชน %3)</translation>
        </message>
    </context>
    <context>
        <name>TextFile</name>
        <message>
            <source>Cannot open file "%1". %2</source>
            <translation>เปิดไฟล์ "%1" ไม่ได้ %2</translation>
        </message>
        <message>
            <source>Cannot read file "%1". %2</source>
            <translation>อ่านไฟล์ "%1" ไม่ได้ %2</translation>
        </message>
    </context>
    <context>
        <name>Wait</name>
        <message>
            <source>The work stopped on an unknown failure</source>
            <translation>งานหยุดลงเพราะข้อผิดพลาดที่ไม่ทราบสาเหตุ</translation>
        </message>
    </context>
    <context>
        <name>WorkToken</name>
        <message>
            <source>The operation was cancelled</source>
            <translation>ยกเลิกการทำงานแล้ว</translation>
        </message>
    </context>
    <context>
        <name>Workbook</name>
        <message>
            <source>The workbook is too large for this format.</source>
            <translation>สมุดงานใหญ่เกินกว่ารูปแบบนี้จะเก็บได้</translation>
        </message>
        <message>
            <source>An Excel 97-2003 worksheet holds at most %1 columns; this result has %2.</source>
            <translation>แผ่นงาน Excel 97-2003 เก็บได้ไม่เกิน %1 คอลัมน์ แต่ผลลัพธ์นี้มี %2 คอลัมน์</translation>
        </message>
        <message>
            <source>The workbook was already finished.</source>
            <translation>สมุดงานนี้เขียนเสร็จไปแล้ว</translation>
        </message>
        <message>
            <source>Cannot create file "%1".</source>
            <translation>สร้างไฟล์ "%1" ไม่ได้</translation>
        </message>
        <message>
            <source>The worksheet could not be added.</source>
            <translation>เพิ่มแผ่นงานไม่ได้</translation>
        </message>
        <message>
            <source>This workbook format holds one table only.</source>
            <translation>สมุดงานรูปแบบนี้เก็บได้เพียงตารางเดียว</translation>
        </message>
    </context>
    <context>
        <name>Delivery</name>
        <message>
            <source>The folder "%1" cannot take the delivery&apos;s files (%2); no file was written.</source>
            <translation>โฟลเดอร์ "%1" รับไฟล์ที่ส่งไม่ได้ (%2) ไม่ได้เขียนไฟล์ใด</translation>
        </message>
        <message>
            <source>"%1" could not be put in its place (%2); the folder was left as it was and no file was written.</source>
            <translation>วาง "%1" ลงในที่ของมันไม่ได้ (%2) โฟลเดอร์ยังคงเหมือนเดิม ไม่ได้เขียนไฟล์ใด</translation>
        </message>
        <message>
            <source>the folder cannot be made</source>
            <translation>สร้างโฟลเดอร์ไม่ได้</translation>
        </message>
        <message>
            <source>a folder of that name is there</source>
            <translation>มีโฟลเดอร์ชื่อนี้อยู่แล้ว</translation>
        </message>
        <message>
            <source>The period runs from %1 to %2: it has no days.</source>
            <translation>ช่วงวันที่ %1 ถึง %2 ไม่มีวันใดเลย</translation>
        </message>
    </context>
    <context>
        <name>MonthCommand</name>
        <message>
            <source>The folder "%1" does not exist; no file was written.</source>
            <translation>ไม่มีโฟลเดอร์ "%1" ไม่ได้เขียนไฟล์ใด</translation>
        </message>
        <message>
            <source>The data check stopped the delivery: %1 rows would stop an export; no file was written.</source>
            <translation>การตรวจข้อมูลหยุดการส่ง: มี %1 แถวที่ทำให้ส่งออกไม่ได้ ไม่ได้เขียนไฟล์ใด</translation>
        </message>
    </context>
</TS>
