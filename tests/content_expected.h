// The texts every content file must hold word for word: the interface labels
// and the names of the birthday tables, in English and Greek. Typed from the
// program's own text, independently of content/*/labels.txt.
#pragma once

#include "core/state.h"

struct BilingualText {
  const char16_t* English;
  const char16_t* Greek;
};

const char16_t* const kEnglishLabels[kLabelSlots] = {
    u"Save and Exit?",  // L0
    u"I am:",  // L1
    u"My lover/friend is:",  // L2
    u"Explanation",  // L3
    u"of",  // L4
    u"Outcome:",  // L5
    u"About Aries",  // L6
    u"About Leo",  // L7
    u"About Sagittarius",  // L8
    u"About Taurus",  // L9
    u"About Virgo",  // L10
    u"About Capricorn",  // L11
    u"About Gemini",  // L12
    u"About Libra",  // L13
    u"About Aquarius",  // L14
    u"About Cancer",  // L15
    u"About Scorpio",  // L16
    u"About Pisces",  // L17
    u"Help:",  // L18
    u"This program is provided for entertainment purposes only.\n\nAstrology is used to give advice on matchmaking by means of signs, horoscope, zodiac sign analysis, and numerology.",  // L19
    u"HOW TO USE IT:\nJust click on the screen and choose the things you want to see. Click on the arrows to proceed or go back, or on the house icon to return to the main menu.",  // L20
    u"In some cases, you need to input some text or numbers. An on-screen keyboard appears, allowing you to input your text.",  // L21
    u"About...",  // L22
    u"Relationship:",  // L23
    u"out of",  // L24
    u"Sex:",  // L25
    u"Love:",  // L26
    u"Life:",  // L27
    u"Money:",  // L28
    u"Health:",  // L29
    u"{year} Horoscope",  // L30
    u"Zodiac",  // L31
    u"General Information",  // L32
    u"About Love",  // L33
    u"About Health",  // L34
    u"Likes / Dislikes",  // L35
    u"Problems / Solutions",  // L36
    u"Ruling Planet",  // L37
    u"Your Symbol",  // L38
    u"Your Colour",  // L39
    u"Your Star-stone",  // L40
    u"Famous Persons",  // L41
    u"Show Everything!",  // L42
    u"Mars",  // L43
    u"The Sun",  // L44
    u"Jupiter",  // L45
    u"Venus",  // L46
    u"Mercury",  // L47
    u"Saturn",  // L48
    u"Uranus",  // L49
    u"The Moon",  // L50
    u"Pluto",  // L51
    u"Neptune",  // L52
    u"Ram",  // L53
    u"Lion",  // L54
    u"Bow and Arrow",  // L55
    u"Bull",  // L56
    u"Virgin",  // L57
    u"Goat",  // L58
    u"Twins",  // L59
    u"Scales",  // L60
    u"Water",  // L61
    u"Crab",  // L62
    u"Scorpion",  // L63
    u"Fish",  // L64
    u"Red",  // L65
    u"Gold",  // L66
    u"Rich Purple",  // L67
    u"Pink",  // L68
    u"Green and Dark Brown",  // L69
    u"Brown",  // L70
    u"Yellow",  // L71
    u"Blue",  // L72
    u"Turquoise",  // L73
    u"Silver",  // L74
    u"Dark Red",  // L75
    u"Sea-green",  // L76
    u"Diamond",  // L77
    u"Red Ruby",  // L78
    u"Topaz",  // L79
    u"Emerald",  // L80
    u"Sardonyx",  // L81
    u"Black Onyx",  // L82
    u"Moss Agate",  // L83
    u"Sapphire",  // L84
    u"Turquoise",  // L85
    u"Pearl",  // L86
    u"Opal",  // L87
    u"Moonstone",  // L88
    u"JANUARY",  // L89
    u"FEBRUARY",  // L90
    u"MARCH",  // L91
    u"APRIL",  // L92
    u"MAY",  // L93
    u"JUNE",  // L94
    u"JULY",  // L95
    u"AUGUST",  // L96
    u"SEPTEMBER",  // L97
    u"OCTOBER",  // L98
    u"NOVEMBER",  // L99
    u"DECEMBER",  // L100
    u"Please input your birth date:",  // L101
    u"Day",  // L102
    u"Month",  // L103
    u"Year",  // L104
    u"Write from 1 to 31",  // L105
    u"Write from 1 to 12",  // L106
    u"Write from 1900 to 2100",  // L107
    u"Life Path Number",  // L108
    u"Birth Day Number",  // L109
    u"Challenge Numbers",  // L110
    u"Pinnacle Cycles",  // L111
    u"Period Cycles",  // L112
    u"Personal Year Cycle",  // L113
    u"Your Life Path is",  // L114
    u"1st Challenge is",  // L115
    u"2nd Challenge is",  // L116
    u"3rd Challenge is",  // L117
    u"4th Challenge is",  // L118
    u"1st Pinnacle Cycle is",  // L119
    u"2nd Pinnacle Cycle is",  // L120
    u"3rd Pinnacle Cycle is",  // L121
    u"4th Pinnacle Cycle is",  // L122
    u"1st Period Cycle is",  // L123
    u"2nd Period Cycle is",  // L124
    u"3rd Period Cycle is",  // L125
    u"Your Personal Year is",  // L126
    u"Your Birth Day Number is",  // L127
    u"Birthday:",  // L128
    u"Input your birth date:",  // L129
    u"Your Tree",  // L130
    u"Birth Colour",  // L131
    u"Chinese Sign",  // L132
    u"Details:",  // L133
    u"Horoscope",  // L134
    u"Numerology",  // L135
    u"Love",  // L136
    u"Profile",  // L137
    u"Birthday",  // L138
    u"Cannot save values",  // L139
    u"Aries",  // L140
    u"Leo",  // L141
    u"Sagittarius",  // L142
    u"Taurus",  // L143
    u"Virgo",  // L144
    u"Capricorn",  // L145
    u"Gemini",  // L146
    u"Libra",  // L147
    u"Aquarius",  // L148
    u"Cancer",  // L149
    u"Scorpio",  // L150
    u"Pisces",  // L151
};
const char16_t* const kGreekLabels[kLabelSlots] = {
    u"Αποθήκευση και έξοδος;",  // L0
    u"Είμαι:",  // L1
    u"Ο/Η σύντροφος ή φίλος/η μου είναι:",  // L2
    u"Εξήγηση",  // L3
    u"από",  // L4
    u"Αποτέλεσμα:",  // L5
    u"Για τους Κριούς",  // L6
    u"Για τους Λέοντες",  // L7
    u"Για τους Τοξότες",  // L8
    u"Για τους Ταύρους",  // L9
    u"Για τους Παρθένους",  // L10
    u"Για τους Αιγόκερους",  // L11
    u"Για τους Δίδυμους",  // L12
    u"Για τους Ζυγούς",  // L13
    u"Για τους Υδροχόους",  // L14
    u"Για τους Καρκίνους",  // L15
    u"Για τους Σκορπιούς",  // L16
    u"Για τους Ιχθύες",  // L17
    u"Βοήθεια:",  // L18
    u"Αυτό το πρόγραμμα προσφέρεται μόνο για ψυχαγωγία.\n\nΗ αστρολογία χρησιμοποιείται εδώ για συμβουλές ταιριάσματος μέσα από τα ζώδια, το ωροσκόπιο, την ανάλυση του ζωδίου και την αριθμολογία.",  // L19
    u"ΟΔΗΓΙΕΣ ΧΡΗΣΗΣ:\nΠάτα στην οθόνη ό,τι θέλεις να δεις. Με τα βέλη πας μπροστά ή πίσω, και με το εικονίδιο του σπιτιού γυρίζεις στο κεντρικό μενού.",  // L20
    u"Σε κάποιες περιπτώσεις θα χρειαστεί να γράψεις κείμενο ή αριθμούς. Όταν πατήσεις στο πεδίο, εμφανίζεται στην οθόνη ένα πληκτρολόγιο για να το συμπληρώσεις.",  // L21
    u"Περί...",  // L22
    u"Σχέση:",  // L23
    u"από",  // L24
    u"Σεξ:",  // L25
    u"Αγάπη:",  // L26
    u"Ζωή:",  // L27
    u"Χρήμα:",  // L28
    u"Υγεία:",  // L29
    u"Ωροσκόπιο {year}",  // L30
    u"Ζώδια",  // L31
    u"Γενικές πληροφορίες",  // L32
    u"Περί αγάπης",  // L33
    u"Περί υγείας",  // L34
    u"Αρέσουν / δεν αρέσουν",  // L35
    u"Προβλήματα / Λύσεις",  // L36
    u"Κυβερνήτης πλανήτης",  // L37
    u"Το σύμβολό σου",  // L38
    u"Το χρώμα σου",  // L39
    u"Η πέτρα σου",  // L40
    u"Διάσημα πρόσωπα",  // L41
    u"Δείξε τα όλα!",  // L42
    u"Άρης",  // L43
    u"Ο Ήλιος",  // L44
    u"Δίας",  // L45
    u"Αφροδίτη",  // L46
    u"Ερμής",  // L47
    u"Κρόνος",  // L48
    u"Ουρανός",  // L49
    u"Η Σελήνη",  // L50
    u"Πλούτωνας ",  // L51
    u"Ποσειδώνας",  // L52
    u"Κριός",  // L53
    u"Λιοντάρι",  // L54
    u"Τόξο και βέλος",  // L55
    u"Ταύρος",  // L56
    u"Παρθένος",  // L57
    u"Αίγα",  // L58
    u"Δίδυμοι",  // L59
    u"Ζυγαριά",  // L60
    u"Υδροφόρος",  // L61
    u"Καβούρι",  // L62
    u"Σκορπιός",  // L63
    u"Δύο ψάρια",  // L64
    u"Κόκκινο",  // L65
    u"Χρυσό",  // L66
    u"Βαθύ μοβ",  // L67
    u"Ροζ",  // L68
    u"Πράσινο και σκούρο καφέ",  // L69
    u"Καφέ",  // L70
    u"Κίτρινο",  // L71
    u"Μπλε",  // L72
    u"Τουρκουάζ",  // L73
    u"Ασημί",  // L74
    u"Βαθύ κόκκινο",  // L75
    u"Γαλαζοπράσινο",  // L76
    u"Διαμάντι",  // L77
    u"Κόκκινο ρουμπίνι",  // L78
    u"Τοπάζι",  // L79
    u"Σμαράγδι",  // L80
    u"Σαρδόνυχας",  // L81
    u"Μαύρος όνυχας",  // L82
    u"Βρυώδης αχάτης",  // L83
    u"Ζαφείρι",  // L84
    u"Τουρκουάζ",  // L85
    u"Μαργαριτάρι",  // L86
    u"Οπάλιο",  // L87
    u"Φεγγαρόπετρα",  // L88
    u"ΙΑΝΟΥΑΡΙΟΣ",  // L89
    u"ΦΕΒΡΟΥΑΡΙΟΣ",  // L90
    u"ΜΑΡΤΙΟΣ",  // L91
    u"ΑΠΡΙΛΙΟΣ",  // L92
    u"ΜΑΪΟΣ",  // L93
    u"ΙΟΥΝΙΟΣ",  // L94
    u"ΙΟΥΛΙΟΣ",  // L95
    u"ΑΥΓΟΥΣΤΟΣ",  // L96
    u"ΣΕΠΤΕΜΒΡΙΟΣ",  // L97
    u"ΟΚΤΟΜΒΡΙΟΣ",  // L98
    u"ΝΟΕΜΒΡΙΟΣ",  // L99
    u"ΔΕΚΕΜΒΡΙΟΣ",  // L100
    u"Γράψε την ημερομηνία γέννησής σου:",  // L101
    u"Μέρα",  // L102
    u"Μήνας",  // L103
    u"Έτος",  // L104
    u"Γράψε από το 1 έως το 31",  // L105
    u"Γράψε από το 1 έως το 12",  // L106
    u"Γράψε από το 1900 έως το 2100",  // L107
    u"Αριθμός πορείας ζωής",  // L108
    u"Ημέρα γέννησης",  // L109
    u"Προκλήσεις",  // L110
    u"Κορυφές",  // L111
    u"Κύκλοι ζωής",  // L112
    u"Προσωπική χρονιά",  // L113
    u"Η πορεία ζωής σου είναι",  // L114
    u"1η πρόκληση είναι",  // L115
    u"2η πρόκληση είναι",  // L116
    u"3η πρόκληση είναι",  // L117
    u"4η πρόκληση είναι",  // L118
    u"1η κορυφή είναι",  // L119
    u"2η κορυφή είναι",  // L120
    u"3η κορυφή είναι",  // L121
    u"4η κορυφή είναι",  // L122
    u"1ος κύκλος ζωής είναι",  // L123
    u"2ος κύκλος ζωής είναι",  // L124
    u"3ος κύκλος ζωής είναι",  // L125
    u"Η προσωπική σου χρονιά είναι",  // L126
    u"Ο αριθμός ημέρας γέννησής σου είναι",  // L127
    u"Γενέθλια:",  // L128
    u"Ημερομηνία γέννησής σου:",  // L129
    u"Το δέντρο σου",  // L130
    u"Χρώμα γέννησης",  // L131
    u"Κινέζικο ζώδιο",  // L132
    u"Λεπτομέρειες:",  // L133
    u"Ωροσκόπιο",  // L134
    u"Αριθμολογία",  // L135
    u"Αγάπη",  // L136
    u"Προφίλ",  // L137
    u"Γενέθλια",  // L138
    u"Δεν είναι δυνατή η αποθήκευση των ρυθμίσεων",  // L139
    u"Κριός",  // L140
    u"Λέων",  // L141
    u"Τοξότης",  // L142
    u"Ταύρος",  // L143
    u"Παρθένος",  // L144
    u"Αιγόκερως",  // L145
    u"Δίδυμοι",  // L146
    u"Ζυγός",  // L147
    u"Υδροχόος",  // L148
    u"Καρκίνος",  // L149
    u"Σκορπιός",  // L150
    u"Ιχθύες",  // L151
};
const BilingualText kTreeNames[] = {
    {u"APPLE TREE (Love)", u"ΜΗΛΙΑ (Αγάπη)"},
    {u"ASH TREE (Ambition)", u"ΜΕΛΙΑ (Φιλοδοξία)"},
    {u"BEECH TREE (Creative)", u"ΟΞΙΑ (Δημιουργικότητα)"},
    {u"BIRCH TREE (Inspiration)", u"ΣΗΜΥΔΑ (Έμπνευση)"},
    {u"CEDAR TREE (Confidence)", u"ΚΕΔΡΟΣ (Αυτοπεποίθηση)"},
    {u"CHESTNUT TREE (Honesty)", u"ΚΑΣΤΑΝΙΑ (Ειλικρίνεια)"},
    {u"CYPRESS TREE (Faithfulness)", u"ΚΥΠΑΡΙΣΣΙ (Πίστη)"},
    {u"ELM TREE (Noble-Minded)", u"ΦΤΕΛΙΑ (Ευγένεια)"},
    {u"FIG TREE (Sensibility)", u"ΣΥΚΙΑ (Συναισθηματικότητα)"},
    {u"FIR TREE (Mysterious)", u"ΕΛΑΤΟ (Μυστήριο)"},
    {u"HAZELNUT TREE (Extraordinary)", u"ΦΟΥΝΤΟΥΚΙΑ (Πρωτοτυπία)"},
    {u"HORNBEAM TREE (Good Taste)", u"ΓΑΥΡΟΣ (Καλαισθησία)"},
    {u"LIME TREE (Doubt)", u"ΦΛΑΜΟΥΡΙΑ (Αμφιβολία)"},
    {u"MAPLE TREE (Independent)", u"ΣΦΕΝΤΑΜΙ (Ανεξαρτησία)"},
    {u"OAK TREE (Brave)", u"ΒΕΛΑΝΙΔΙΑ (Γενναιότητα)"},
    {u"OLIVE TREE (Wisdom)", u"ΕΛΙΑ (Σοφία)"},
    {u"PINE TREE (Particular)", u"ΠΕΥΚΟ (Εκλεκτικότητα)"},
    {u"POPLAR TREE (Uncertainty)", u"ΛΕΥΚΑ (Αβεβαιότητα)"},
    {u"ROWAN TREE (Sensitivity)", u"ΣΟΡΒΙΑ (Ευαισθησία)"},
    {u"WALNUT TREE (Passion)", u"ΚΑΡΥΔΙΑ (Πάθος)"},
    {u"WEEPING WILLOW (Melancholy)", u"ΚΛΑΙΟΥΣΑ ΙΤΙΑ (Μελαγχολία)"},
};
const BilingualText kColourNames[] = {
    {u"RED", u"ΚΟΚΚΙΝΟ"},
    {u"CREAM", u"ΚΡΕΜ"},
    {u"TEAL", u"ΓΑΛΑΖΟΠΡΑΣΙΝΟ"},
    {u"GREY", u"ΓΚΡΙ"},
    {u"GREEN", u"ΠΡΑΣΙΝΟ"},
    {u"GOLD", u"ΧΡΥΣΟ"},
    {u"PINK", u"ΡΟΖ"},
    {u"YELLOW", u"ΚΙΤΡΙΝΟ"},
    {u"MAROON", u"ΒΥΣΣΙΝΙ"},
    {u"ORANGE", u"ΠΟΡΤΟΚΑΛΙ"},
    {u"PURPLE", u"ΜΟΒ"},
    {u"LIME", u"ΚΙΤΡΙΝΟΠΡΑΣΙΝΟ"},
    {u"SILVER", u"ΑΣΗΜΙ"},
    {u"WHITE", u"ΛΕΥΚΟ"},
    {u"OLIVE", u"ΛΑΔΙ"},
    {u"BROWN", u"ΚΑΦΕ"},
    {u"BLUE", u"ΜΠΛΕ"},
    {u"NAVY", u"ΣΚΟΥΡΟ ΜΠΛΕ"},
    {u"AQUA", u"ΓΑΛΑΖΙΟ"},
    {u"BLACK", u"ΜΑΥΡΟ"},
    {u"ORANGE", u"ΠΟΡΤΟΚΑΛΙ"},
};
const BilingualText kChineseNames[] = {
    {u"THE OX:", u"ΤΟ ΒΟΔΙ:"},
    {u"THE TIGER:", u"Η ΤΙΓΡΗ:"},
    {u"THE RABBIT:", u"Ο ΛΑΓΟΣ:"},
    {u"THE DRAGON:", u"Ο ΔΡΑΚΟΣ:"},
    {u"THE SNAKE:", u"ΤΟ ΦΙΔΙ:"},
    {u"THE HORSE:", u"ΤΟ ΑΛΟΓΟ:"},
    {u"THE GOAT:", u"Η ΚΑΤΣΙΚΑ:"},
    {u"THE MONKEY:", u"Η ΜΑΪΜΟΥ:"},
    {u"THE ROOSTER:", u"Ο ΠΕΤΕΙΝΟΣ:"},
    {u"THE DOG:", u"Ο ΣΚΥΛΟΣ:"},
    {u"THE PIG:", u"ΤΟ ΓΟΥΡΟΥΝΙ:"},
    {u"THE RAT:", u"Ο ΑΡΟΥΡΑΙΟΣ:"},
};
