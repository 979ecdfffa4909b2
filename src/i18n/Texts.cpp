#include "i18n/Texts.h"

namespace Texts {

const LocalizedText WindowCaption = {"Objednací formulář pro ústředny RV8, RV8W", "Ordering form for RV8, RV8W data loggers"};
const LocalizedText ModelGroupCaption = {"Typ požadované ústředny: ", "Choose data logger model please: "};
const LocalizedText Kx203Hint = {"Ústředna RV8 ve skříni IP54 s připojeným terminálem.", "RV8 data logger in IP54 case with connected terminal with LCD."};
const LocalizedText GridHeader0 = {"Číslo\rvstupního\rkanálu", "Input\rchannel\rnumber"};
const LocalizedText GridHeader1 = {"Typ\rvstupního\rmodulu", "Input\rmodule\rtype"};
const LocalizedText GridHeader3 = {"\rPoznámka", "\rNote"};
const LocalizedText RemoveModule = {"Odebrat vstupní modul", "Remove input module"};
const LocalizedText ResetButton = {"Vynulovat formulář", "Delete form"};
const LocalizedText GenerateButton = {"Vygenerovat dokument", "Create document"};
const LocalizedText DiagramButton = {"Zobrazit blokové schéma", "Show system architecture"};
const LocalizedText AccessoriesCaption = {"Příslušenství za příplatek: ", "Accessories: "};
const LocalizedText PowerOptionsLabel = {"Možnosti napájení ústředny: ", "Power supply options: "};

const std::array<ControlText, 40> AccessorySection = {{
    {"CheckBox1", {"TQR850 - software pro ústředny RV rozšířený - registrační karta",
                   "TQR853 - optional PC software for RV system - registration card"}},
    {"CheckBox2", {"napájecí adaptér - zvolte si prosím typ    ------- >>>",
                   "power supply - choose type please  ------- >>>"}},
    {"CheckBox30", {"záložní napájecí zdroj 24V/1.3Ah pro KX200 a KX203",
                    "back-up power source 24V/1.3Ah for KX200 and KX203"}},
    {"CheckBox31", {"záložní napájecí zdroj 24V/7Ah pro montáž na zeď",
                    "back-up power source 24V/7Ah for wall mounting"}},
    {"Label1", {"Příslušenství pro upevnění ústředny: ",
                "Accessories for data logger mounting: "}},
    {"CheckBox3", {"KX137 - držák ústředny na DIN lištu 35mm",
                   "KX137 - holder for data logger mounting to DIN 35mm rail"}},
    {"CheckBox4", {"KX140 - univerzální držáky pro montáž ústředny a relé desky",
                   "KX140 - universal metal wall holders for data logger wall mounting"}},
    {"Label2", {"Volitelná vnitřní vybavení: ",
                "Optional internal equipment: "}},
    {"CheckBox5", {"KX173 - zabudované nezávislé seriové rozhraní pro příjem a vysílání SMS zpráv",
                   "KX173 - built-in independent SMS port for GSM modem, for SMS reception and sending"}},
    {"CheckBox6", {"KX176 - vnitřní Ethernetové rozhraní",
                   "KX176 - built-in LAN interface, connection to Ethernet network"}},
    {"Label3", {"Externí převodníky komunikačních rozhraní: ",
                "External communication converters: "}},
    {"CheckBox7", {"KX164 - převodník RS485/RS232 pro sériový port COMx na straně počítače",
                   "KX164 - converter RS485/RS232, including ac/dc adapter and terminator R917"}},
    {"CheckBox8", {"KX167 - převodník USB/RS485 pro USB rozhraní na straně počítače",
                   "KX167 - converter USB/RS485 for USB port at the PC side, including terminator R917"}},
    {"CheckBox9", {"KX170 - převodník Ethernet/RS485 s napáječem",
                   "KX170 - converter Ethernet/RS485, including ac/dc adapter and terminator R917"}},
    {"Label4", {"Příslušenství pro zpracování alarmového signálu ALARM OUT: ",
                "Accessories connectable to ALARM OUT output: "}},
    {"CheckBox10", {"KX179 - skříňka externí akustické signalizace",
                    "KX179 - external audio indication unit"}},
    {"CheckBox11", {"KX107 - telefonní hlásič alarmů, včetně napáječe",
                    "KX107 - telephone voice dialer for alarm reporting, ac/dc adapter included"}},
    {"Label5", {"Modul výstupních relé: ",
                "Output relays module: "}},
    {"CheckBox12", {"KX155 - deska výstupních relé",
                    "KX155 - output relays module with interconnection cable"}},
    {"CheckBox13", {"KX152 - komunikační kabel pro externí displej a desku výstupních relé délky 0.6 m",
                    "KX152 - connection cable for terminal with display and output relays module with length 0.6 m"}},
    {"CheckBox14", {"KX140 - kovové boční úchyty pro montáž na stěnu nebo jinou pevnou plochu",
                    "KX140 - universal metal wall holders for data logger wall mounting"}},
    {"CheckBox15", {"KX158 - držák desky relé na DIN lištu 35mm",
                    "KX158 - holder for relay module mounting to DIN 35mm rail"}},
    {"CheckBox16", {"KX161 - DIN lišta pro modul relé se zvýšenými konzolami pro montáž do skříně KX200, KX203",
                    "KX161 - DIN rail for relay module with elevated consoles, for the KX200, KX203 case"}},
    {"Label6", {"Terminály s displejem: ",
                "Terminals with display: "}},
    {"CheckBox17", {"KX149 - externí displej pro RV8",
                    "KX149 - external display for RV8"}},
    {"CheckBox18", {"KX152 - komunikační kabel pro externí displej a desku výstupních relé ------ >>>",
                    "KX152 - connection cable for terminal with display and output relays module -- >"}},
    {"CheckBox19", {"KX197 - externí terminál s dvouřádkovým alfanumerickým LCD - kabel 2m",
                    "KX197 - external display built in a IP54 protection case - cable length 2 m"}},
    {"Label7", {"GSM modem s příslušenstvím: ",
                "GSM modem and accessories: "}},
    {"CheckBox20", {"KX128 - GSM modem Fastrack M1306B, bez příslušenství",
                    "KX128 - GSM modem Fastrack M1306B, without accessories"}},
    {"CheckBox21", {"KX128/1 - GSM anténa 3dB pro modem Fastrack M1306B, lomená",
                    "KX128/1 - antenna for GSM modem WaveCom Fastrack, right-angled"}},
    {"CheckBox22", {"KX128/2 - datový kabel pro nastavení GSM modemu Fastrack",
                    "KX128/2 - communication cable for GSM modem Fastrack"}},
    {"CheckBox23", {"KX128/3 - zdroj 230V/12V pro napájení GSM modemu Fastrack",
                    "KX128/3 - ac/dc adapter 230V/12V for GSM modem Fastrack"}},
    {"Label8", {"Kryty, kabely a ostatní příslušenství: ",
                "Covers, cables and other accessories: "}},
    {"CheckBox24", {"KX182 - boční kryty kabelů (2ks)",
                    "KX182 - covers of data logger terminals (pair)"}},
    {"CheckBox25", {"KX122 - USB kabel propojovací A-B, 1,8m",
                    "KX122 - USB connection cable A-B, 1,8m"}},
    {"CheckBox26", {"KX191 - RS232 konektor se svorkami",
                    "KX191 - RS232 connector with terminals for RS232 interface"}},
    {"CheckBox27", {"KX194 - šroubovák pro snadné připojení vodičů do WAGO svorek",
                    "KX194 - screwdriver for easy connection of cables to WAGO terminals"}},
    {"Label9", {"Sestavy ve skříni s vyšším stupněm krytí: ",
                "Assemblies in case with higher IP protection: "}},
    {"CheckBox28", {"KX200 - skříň s krytím IP65 s držáky na zeď a držáky ústředny bez otvoru ve víku",
                    "KX200 - case with IP65 protection with wall holders and data logger holders"}},
    {"CheckBox29", {"kalibrační list z akreditované kalibrační laboratoře Tavin",
                    "calibration certificate from accredited calibration laboratory TAVIN"}},
}};

} // namespace Texts
