// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/helpcommands.h"

using namespace Qt::StringLiterals;

// Supplies the fixed table of manuals and forms behind the HELP tab, each row giving a menu, a
// heading, a caption and a file path. The list is built once, on the first call, and later calls
// return a reference to the same constant object. TMainForm::buildHelpTab walks it from top to
// bottom and compares each row only with the one before, so the rows of one menu and heading must
// stay adjacent. A heading that came back further down would get a second band in the menu.
const QList<HelpCommand> &helpCommands()
{
    // The drop-down's caption is padded with blanks, which widen its button on the ribbon.
    static const QString manuals = u"คู่มือ การบันทึกข้อมูล"_s + QString {25, u' '};
    // Rows share these constants so that their headings compare equal. As the table stands, five
    // SIGHTARA rows, two HOSxP, three JHCIS and eight school rows give one drop-down with four
    // bands.
    static const QString sightara = u"SIGHTARA"_s;
    static const QString hosxp = u"HOSxP,HOSxP_PCU"_s;
    static const QString jhcis = u"JHCIS"_s;
    static const QString school = u"วัดสายตานักเรียน"_s;
    // Two captions end in a blank: kept, they are part of what the menu shows.
    static const QList<HelpCommand> commands {
        {manuals, sightara, u"Data Dictionary ตารางการคัดกรองสายตา นับนิ้ว3เมตร โดย อสม."_s,
            u"help/Data_Dictionary_Screen_VA.pdf"_s},
        {manuals, sightara, u"Data Dictionary บันทึกผลวัดสายตา(VA)ด้วย Snellen โดยรพสต./รพ."_s,
            u"help/Data_Dictionary_va.pdf"_s},
        {manuals, sightara, u"วิธีบันทึกผลคัดกรองสงสัยตาบอด"_s, u"help/manual_confirm.pdf"_s},
        {manuals, sightara, u"คู่มือการลงทะเบียนผ่าตัดต้อกระจก"_s, u"help/manual_operate_cararact.pdf"_s},
        {manuals, sightara, u"คู่มือการส่งข้อมูลประจำเดือน"_s, u"help/manual_month_delivery.pdf"_s},
        {manuals, hosxp, u"คู่มือการนำข้อมูลบัญชี1 จากโปรแกรม HOSxP"_s, u"help/manual_person_HOSxP sightara.pdf"_s},
        {manuals, hosxp, u"คู่มือบันทึกข้อมูลการค้นหาต้อกระจกในผู้สูงอายุ "_s, u"help/nanual_screen.pdf"_s},
        {manuals, jhcis, u"คู่มือการนำข้อมูลบัญชี1 จากโปรแกรม JHCIS"_s, u"help/manual_person_JHCIS.pdf"_s},
        {manuals, jhcis, u"คัดกรองตาต้อกระจกโดย อสม."_s, u"help/osm_jhcis.pdf"_s},
        {manuals, jhcis, u"คัดกรอง VA โดย จนท. SIGHTARA"_s, u"help/SIGHTARA_JHCIS.pdf"_s},
        {manuals, school, u"Download แบบฟอร์มตรวจตาสำหรับครูประจำชั้น"_s, u"help/Eye_Examination_for_school.xlsx"_s},
        {manuals, school, u"Download แบบฟอร์มตรวจตาสำหรับรพสต./รพช."_s, u"help/Eye_Examination_for_pcu.xlsx"_s},
        {manuals, school, u"Data Dictionary วัดสายตานักเรียน ป1 ในรูปแบบของ Text File (.txt)"_s,
            u"help/Data_Dictionary_student_For_Textfile.pdf"_s},
        {manuals, school, u"คู่มือการตรวจคัดกรองระดับการเห็น ในเด็กระดับชั้นอนุบาลและชั้นประถมศึกษา"_s,
            u"help/manual_eye_examination_for_pcu.pdf"_s},
        {manuals, school, u"คู่มือการบันทึกผลตรวจตาสำหรับครูประจำชั้น"_s, u"help/Eye_Examination_for_school.pdf"_s},
        {manuals, school, u"คู่มือการบันทึกข้อมูลแว่นตาเด็ก"_s, u"help/Eye_Examination_Child.pdf"_s},
        {manuals, school, u"คู่มือบันทึกข้อมูลการคัดกรอง เฝ้าระวัง และแก้ไขภาวะสายตาผิดปกติ ในนักเรียน ป1 สำหรับโปรแกรม HOSxP "_s,
            u"help/manual_eye_examination_for_pcu_hosxp.pdf"_s},
        {manuals, school, u"คู่มือบันทึกข้อมูลการคัดกรอง เฝ้าระวัง และแก้ไขภาวะสายตาผิดปกติ ในนักเรียน ป1 สำหรับโปรแกรม JHCIS"_s,
            u"help/manual_eye_examination_for_pcu_jhcis.pdf"_s},
    };
    // The reference outlives the call because the list is static; buildHelpTab keeps a pointer to
    // the previous row while it reads the next.
    return commands;
}
