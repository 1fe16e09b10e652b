/*
 * Holds the RTF control words in one macro list, from which both the Word enumerators and the
 * lookup table are generated, so that id, spelling and kind of a word are written down once. A
 * name read from a file goes to lookupWord, which answers with a WordInfo: the kind tells how to
 * treat the parameter or the group, the id which word it is. For a word of kind Symbol,
 * symbolCharacter then turns the id into its character. Names match exactly, capitals included, as
 * in clFitText or trftsWidth.
 */
#pragma once

// The control words the reader knows, as plain data. Kind says how a word takes its
// parameter; the builder switches on the id, grouped by topic.

#include <cstdint>
#include <string_view>

namespace rtf {

// A kind belongs to the word wherever it stands, since each name has one entry in the list. Flag,
// Toggle, Value and Symbol are for words that act at the point where they stand; Destination,
// SkipGroup and Keep decide what becomes of the group around the word. The list gives the bare
// names, and the table macro in controlwords.cpp puts WordKind:: before them, so renaming a kind
// here means changing its entries in the list as well.
enum class WordKind : std::uint8_t {
    // The presence of the word says it all: ql, qr, qc and qj each name an alignment, par and page
    // each a break, and every line style of a border has a word of its own. Undoing such a word
    // takes another word, not a 0: nowidctlpar is the counterpart of widctlpar. In the same way
    // ulnone ends underlining and nosupersub ends raised or lowered text, and both are flags,
    // although the words they end are toggles.
    Flag,        // no parameter, or one that is ignored
    // So \b and \b1 turn bold on and \b0 turns it off. A missing parameter has to be told apart
    // from a 0, because the two mean the opposite; a reader that stored 0 for "none given" would
    // turn \b into \b0. Listing such a word as Flag would lose the off form, and \b0 would then
    // switch bold on. Most of these words format characters; intbl and trautofit are the ones for
    // paragraphs and table rows.
    Toggle,      // on without a parameter or with a non-zero one, off with 0
    Value,       // the parameter is the value
    // In RTF a destination lasts until the brace that closes its group, and the text in it belongs
    // to the destination, not straight to the body: fonttbl and colortbl hold tables, pict holds
    // picture data, fldinst holds the instruction of a field. Destinations nest, as in listtable,
    // which holds list, which holds listlevel, which holds leveltext. When an inner group closes,
    // the outer destination is in force again, so a single "current destination" without a stack
    // would not do.
    Destination, // starts a destination the builder reads
    // The drop takes in nested groups, up to the brace that matches the group's own. Several of
    // these words hold a second form of something that other words give: pntext and listtext spell
    // out the number or bullet that the list words describe, and nonshppict repeats the picture in
    // shppict for readers that do not know that word. Reading both forms would bring the content
    // in twice, so check for such a partner before moving a word from here to Destination. Others,
    // such as rsidtbl and themedata, hold data and no text of the document.
    SkipGroup,   // starts a destination whose whole group is dropped
    // Unlike a SkipGroup, such a group is not lost. Headers, footers, footnotes, annotations,
    // index and contents entries and bookmarks are listed so. Marks that come in pairs need the
    // same kind at both ends: bkmkstart goes with bkmkend and atrfstart with atrfend, and keeping
    // one while dropping the other would leave half a mark in the file. The reference marks chftn
    // and chatn are flags instead, as they stand in the text and open no group.
    Keep,        // starts a destination the window does not show, kept as the file has it
    Symbol,      // stands for a character
};

// X(id, name, kind)
// clang-format off
#define RTF_CONTROL_WORDS(X)                                                                       \
    /* document and character sets */                                                              \
    X(rtf, "rtf", Flag) X(ansi, "ansi", Flag) X(mac, "mac", Flag) X(pc, "pc", Flag)                \
    X(pca, "pca", Flag) X(ansicpg, "ansicpg", Value) X(deff, "deff", Value) X(uc, "uc", Value)     \
    X(deftab, "deftab", Value) X(deflang, "deflang", Value) X(deflangfe, "deflangfe", Value)       \
    X(adeflang, "adeflang", Value)                                                                 \
    X(u, "u", Value) X(upr, "upr", Destination) X(ud, "ud", Destination)                           \
    /* font, colour and style tables */                                                            \
    X(fonttbl, "fonttbl", Destination) X(f, "f", Value) X(fcharset, "fcharset", Value)             \
    X(cpg, "cpg", Value) X(colortbl, "colortbl", Destination) X(red, "red", Value)                 \
    X(green, "green", Value) X(blue, "blue", Value) X(stylesheet, "stylesheet", Destination)       \
    X(s, "s", Value) X(cs, "cs", Value) X(ds, "ds", Value) X(ts, "ts", Value)                      \
    /* character formatting */                                                                     \
    X(plain, "plain", Flag) X(b, "b", Toggle) X(i, "i", Toggle) X(ul, "ul", Toggle)                \
    X(uld, "uld", Toggle) X(uldash, "uldash", Toggle) X(uldashd, "uldashd", Toggle)                \
    X(uldashdd, "uldashdd", Toggle) X(uldb, "uldb", Toggle) X(ulth, "ulth", Toggle)                \
    X(ulw, "ulw", Toggle) X(ulwave, "ulwave", Toggle) X(ulhwave, "ulhwave", Toggle)                \
    X(ululdbwave, "ululdbwave", Toggle) X(ulthd, "ulthd", Toggle)                                  \
    X(ulthdash, "ulthdash", Toggle) X(ulldash, "ulldash", Toggle)                                  \
    X(ulthldash, "ulthldash", Toggle) X(ulthdashd, "ulthdashd", Toggle)                            \
    X(ulthdashdd, "ulthdashdd", Toggle) X(ulnone, "ulnone", Flag) X(strike, "strike", Toggle)      \
    X(striked, "striked", Toggle) X(fs, "fs", Value) X(cf, "cf", Value) X(cb, "cb", Value)         \
    X(highlight, "highlight", Value) X(chcbpat, "chcbpat", Value) X(up, "up", Value)               \
    X(dn, "dn", Value) X(super, "super", Toggle) X(sub, "sub", Toggle)                             \
    X(nosupersub, "nosupersub", Flag) X(caps, "caps", Toggle) X(scaps, "scaps", Toggle)            \
    X(v, "v", Toggle) X(ulc, "ulc", Value)                                                         \
    /* character words Qt has no place for, kept and written back as given, from lang to      \
       charscalex: languages, proofing, protection, kerning, spacing and scale */                         \
    X(lang, "lang", Value) X(langfe, "langfe", Value) X(langnp, "langnp", Value)                   \
    X(langfenp, "langfenp", Value) X(alang, "alang", Value) X(noproof, "noproof", Flag)            \
    X(protect, "protect", Toggle) X(kerning, "kerning", Value) X(expnd, "expnd", Value) X(expndtw, "expndtw", Value)             \
    X(charscalex, "charscalex", Value)                                                             \
    /* paragraphs */                                                                               \
    X(pard, "pard", Flag) X(par, "par", Flag) X(sect, "sect", Flag) X(page, "page", Flag)          \
    X(line, "line", Flag) X(ql, "ql", Flag) X(qr, "qr", Flag) X(qc, "qc", Flag)                    \
    X(qj, "qj", Flag) X(qd, "qd", Flag) X(li, "li", Value) X(ri, "ri", Value) X(fi, "fi", Value)   \
    X(lin, "lin", Value) X(rin, "rin", Value)                                                      \
    X(sb, "sb", Value) X(sa, "sa", Value) X(sl, "sl", Value) X(slmult, "slmult", Value)            \
    X(intbl, "intbl", Toggle) X(itap, "itap", Value) X(ls, "ls", Value) X(ilvl, "ilvl", Value)     \
    /* legacy paragraph numbering */                                                               \
    X(pntext, "pntext", SkipGroup) X(listtext, "listtext", SkipGroup) X(pn, "pn", Destination)     \
    X(pnlvlblt, "pnlvlblt", Flag) X(pnlvlbody, "pnlvlbody", Flag)                                  \
    X(pnlvlcont, "pnlvlcont", Flag) X(pnlvl, "pnlvl", Value) X(pndec, "pndec", Flag)               \
    X(pnucltr, "pnucltr", Flag) X(pnlcltr, "pnlcltr", Flag) X(pnucrm, "pnucrm", Flag)              \
    X(pnlcrm, "pnlcrm", Flag) X(pnstart, "pnstart", Value) X(pntxta, "pntxta", Destination)          \
    X(pntxtb, "pntxtb", Destination) X(pnseclvl, "pnseclvl", SkipGroup) X(pnf, "pnf", Value)         \
    /* list tables */                                                                              \
    X(listtable, "listtable", Destination) X(list, "list", Destination)                            \
    X(listid, "listid", Value) X(listlevel, "listlevel", Destination)                              \
    X(levelnfc, "levelnfc", Value) X(levelnfcn, "levelnfcn", Value)                                \
    X(levelstartat, "levelstartat", Value) X(leveltext, "leveltext", Destination)                    \
    X(levelnumbers, "levelnumbers", SkipGroup) X(listname, "listname", SkipGroup)                  \
    X(listpicture, "listpicture", SkipGroup)                                                       \
    X(listoverridetable, "listoverridetable", Destination)                                         \
    X(listoverride, "listoverride", Destination) X(lfolevel, "lfolevel", SkipGroup)                \
    /* tables */                                                                                   \
    X(trowd, "trowd", Flag) X(cellx, "cellx", Value) X(cell, "cell", Flag) X(row, "row", Flag)     \
    X(nestcell, "nestcell", Flag) X(nestrow, "nestrow", Flag)                                      \
    X(nesttableprops, "nesttableprops", Destination) X(nonesttables, "nonesttables", SkipGroup)    \
    /* borders (the kinds in the order of BorderKind), table rows and cells */                      \
    X(brdrnone, "brdrnone", Flag) X(brdrs, "brdrs", Flag) X(brdrth, "brdrth", Flag)                \
    X(brdrsh, "brdrsh", Flag) X(brdrdb, "brdrdb", Flag) X(brdrdot, "brdrdot", Flag)                \
    X(brdrdash, "brdrdash", Flag) X(brdrhair, "brdrhair", Flag) X(brdrdashsm, "brdrdashsm", Flag)  \
    X(brdrdashd, "brdrdashd", Flag) X(brdrdashdd, "brdrdashdd", Flag)                              \
    X(brdrtriple, "brdrtriple", Flag) X(brdrtnthsg, "brdrtnthsg", Flag)                            \
    X(brdrthtnsg, "brdrthtnsg", Flag) X(brdrtnthtnsg, "brdrtnthtnsg", Flag)                        \
    X(brdrwavy, "brdrwavy", Flag) X(brdrwavydb, "brdrwavydb", Flag)                                \
    X(brdrdashdotstr, "brdrdashdotstr", Flag) X(brdremboss, "brdremboss", Flag)                    \
    X(brdrengrave, "brdrengrave", Flag) X(brdroutset, "brdroutset", Flag)                          \
    X(brdrinset, "brdrinset", Flag) X(brdrtnthmg, "brdrtnthmg", Flag)                              \
    X(brdrthtnmg, "brdrthtnmg", Flag) X(brdrtnthtnmg, "brdrtnthtnmg", Flag)                        \
    X(brdrtnthlg, "brdrtnthlg", Flag) X(brdrthtnlg, "brdrthtnlg", Flag)                            \
    X(brdrtnthtnlg, "brdrtnthtnlg", Flag) X(brdrnil, "brdrnil", Flag) X(brdrtbl, "brdrtbl", Flag)  \
    X(brdrw, "brdrw", Value) X(brdrcf, "brdrcf", Value) X(brsp, "brsp", Value)                     \
    X(brdrt, "brdrt", Flag) X(brdrl, "brdrl", Flag) X(brdrb, "brdrb", Flag) X(brdrr, "brdrr", Flag) \
    X(box, "box", Flag) X(brdrbtw, "brdrbtw", Flag) X(brdrbar, "brdrbar", Flag)                    \
    X(clbrdrt, "clbrdrt", Flag) X(clbrdrl, "clbrdrl", Flag) X(clbrdrb, "clbrdrb", Flag)            \
    X(clbrdrr, "clbrdrr", Flag) X(trbrdrt, "trbrdrt", Flag) X(trbrdrl, "trbrdrl", Flag)            \
    X(trbrdrb, "trbrdrb", Flag) X(trbrdrr, "trbrdrr", Flag) X(trbrdrh, "trbrdrh", Flag)            \
    X(trbrdrv, "trbrdrv", Flag) X(trgaph, "trgaph", Value) X(trleft, "trleft", Value)              \
    X(trrh, "trrh", Value) X(trpaddt, "trpaddt", Value) X(trpaddl, "trpaddl", Value)               \
    X(trpaddb, "trpaddb", Value) X(trpaddr, "trpaddr", Value) X(trpaddft, "trpaddft", Value)       \
    X(trpaddfl, "trpaddfl", Value) X(trpaddfb, "trpaddfb", Value) X(trpaddfr, "trpaddfr", Value)   \
    X(clpadt, "clpadt", Value) X(clpadl, "clpadl", Value) X(clpadb, "clpadb", Value)               \
    X(clpadr, "clpadr", Value) X(clpadft, "clpadft", Value) X(clpadfl, "clpadfl", Value)           \
    X(clpadfb, "clpadfb", Value) X(clpadfr, "clpadfr", Value) X(clvertalt, "clvertalt", Flag)      \
    X(clvertalc, "clvertalc", Flag) X(clvertalb, "clvertalb", Flag) X(trql, "trql", Flag)          \
    X(trqc, "trqc", Flag) X(trqr, "trqr", Flag)                                                    \
    /* row words Qt has no place for, kept and written back as given, from trhdr to            \
       tabsnoovrlp: header and kept rows, widths, spacing, indent, shading, looks, position */ \
    X(trhdr, "trhdr", Flag) X(trkeep, "trkeep", Flag) X(trkeepfollow, "trkeepfollow", Flag)        \
    X(trautofit, "trautofit", Toggle) X(lastrow, "lastrow", Flag) X(ltrrow, "ltrrow", Flag)        \
    X(rtlrow, "rtlrow", Flag) X(taprtl, "taprtl", Flag) X(trftsWidth, "trftsWidth", Value)         \
    X(trwWidth, "trwWidth", Value) X(trftsWidthA, "trftsWidthA", Value)                            \
    X(trwWidthA, "trwWidthA", Value) X(trftsWidthB, "trftsWidthB", Value)                          \
    X(trwWidthB, "trwWidthB", Value) X(trspdl, "trspdl", Value) X(trspdt, "trspdt", Value)         \
    X(trspdb, "trspdb", Value) X(trspdr, "trspdr", Value) X(trspdfl, "trspdfl", Value)             \
    X(trspdft, "trspdft", Value) X(trspdfb, "trspdfb", Value) X(trspdfr, "trspdfr", Value)         \
    X(tblind, "tblind", Value) X(tblindtype, "tblindtype", Value) X(trcbpat, "trcbpat", Value)     \
    X(trcfpat, "trcfpat", Value) X(trshdng, "trshdng", Value) X(trbghoriz, "trbghoriz", Flag)      \
    X(trbgvert, "trbgvert", Flag) X(trbgfdiag, "trbgfdiag", Flag) X(trbgbdiag, "trbgbdiag", Flag)  \
    X(trbgcross, "trbgcross", Flag) X(trbgdcross, "trbgdcross", Flag)                              \
    X(trbgdkhor, "trbgdkhor", Flag) X(trbgdkvert, "trbgdkvert", Flag)                              \
    X(trbgdkfdiag, "trbgdkfdiag", Flag) X(trbgdkbdiag, "trbgdkbdiag", Flag)                        \
    X(trbgdkcross, "trbgdkcross", Flag) X(trbgdkdcross, "trbgdkdcross", Flag)                      \
    X(tbllkborder, "tbllkborder", Flag) X(tbllkshading, "tbllkshading", Flag)                      \
    X(tbllkfont, "tbllkfont", Flag) X(tbllkcolor, "tbllkcolor", Flag)                              \
    X(tbllkbestfit, "tbllkbestfit", Flag) X(tbllkhdrrows, "tbllkhdrrows", Flag)                    \
    X(tbllklastrow, "tbllklastrow", Flag) X(tbllkhdrcols, "tbllkhdrcols", Flag)                    \
    X(tbllklastcol, "tbllklastcol", Flag) X(tbllknorowband, "tbllknorowband", Flag)                \
    X(tbllknocolband, "tbllknocolband", Flag) X(tposx, "tposx", Value) X(tposy, "tposy", Value)    \
    X(tposnegx, "tposnegx", Value) X(tposnegy, "tposnegy", Value) X(tposxc, "tposxc", Flag)        \
    X(tposxi, "tposxi", Flag) X(tposxo, "tposxo", Flag) X(tposxl, "tposxl", Flag)                  \
    X(tposxr, "tposxr", Flag) X(tposyc, "tposyc", Flag) X(tposyt, "tposyt", Flag)                  \
    X(tposyb, "tposyb", Flag) X(tposyin, "tposyin", Flag) X(tposyout, "tposyout", Flag)            \
    X(tposyil, "tposyil", Flag) X(tphmrg, "tphmrg", Flag) X(tphpg, "tphpg", Flag)                  \
    X(tphcol, "tphcol", Flag) X(tpvmrg, "tpvmrg", Flag) X(tpvpg, "tpvpg", Flag)                    \
    X(tpvpara, "tpvpara", Flag) X(tdfrmtxtLeft, "tdfrmtxtLeft", Value)                             \
    X(tdfrmtxtRight, "tdfrmtxtRight", Value) X(tdfrmtxtTop, "tdfrmtxtTop", Value)                  \
    X(tdfrmtxtBottom, "tdfrmtxtBottom", Value) X(tabsnoovrlp, "tabsnoovrlp", Value)                \
    /* cell words Qt has no place for, kept and written back as given, from clftsWidth to      \
       clbgdkdcross: widths, wrapping, text flow and shading patterns */                        \
    X(clftsWidth, "clftsWidth", Value) X(clwWidth, "clwWidth", Value)                              \
    X(clFitText, "clFitText", Flag) X(clNoWrap, "clNoWrap", Flag) X(clhidemark, "clhidemark", Flag) \
    X(clshdrawnil, "clshdrawnil", Flag) X(cltxlrtb, "cltxlrtb", Flag)                              \
    X(cltxtbrl, "cltxtbrl", Flag) X(cltxbtlr, "cltxbtlr", Flag) X(cltxlrtbv, "cltxlrtbv", Flag)    \
    X(cltxtbrlv, "cltxtbrlv", Flag) X(clcfpat, "clcfpat", Value) X(clshdng, "clshdng", Value)      \
    X(clbghoriz, "clbghoriz", Flag) X(clbgvert, "clbgvert", Flag) X(clbgfdiag, "clbgfdiag", Flag)  \
    X(clbgbdiag, "clbgbdiag", Flag) X(clbgcross, "clbgcross", Flag)                                \
    X(clbgdcross, "clbgdcross", Flag) X(clbgdkhor, "clbgdkhor", Flag)                              \
    X(clbgdkvert, "clbgdkvert", Flag) X(clbgdkfdiag, "clbgdkfdiag", Flag)                          \
    X(clbgdkbdiag, "clbgdkbdiag", Flag) X(clbgdkcross, "clbgdkcross", Flag)                        \
    X(clbgdkdcross, "clbgdkdcross", Flag)                                                          \
    /* pictures, objects and shapes */                                                             \
    X(pict, "pict", Destination) X(pngblip, "pngblip", Flag) X(jpegblip, "jpegblip", Flag)         \
    X(dibitmap, "dibitmap", Value) X(wbitmap, "wbitmap", Value) X(emfblip, "emfblip", Flag)        \
    X(wmetafile, "wmetafile", Value) X(macpict, "macpict", Flag) X(picw, "picw", Value)            \
    X(pich, "pich", Value) X(picwgoal, "picwgoal", Value) X(pichgoal, "pichgoal", Value)           \
    X(picscalex, "picscalex", Value) X(picscaley, "picscaley", Value) X(picbpp, "picbpp", Value)   \
    X(picwbmp, "picwbmp", Value) X(picprop, "picprop", SkipGroup)                                  \
    X(blipuid, "blipuid", SkipGroup) X(shppict, "shppict", Destination)                            \
    X(nonshppict, "nonshppict", SkipGroup) X(object, "object", Destination)                        \
    X(result, "result", Destination) X(objdata, "objdata", SkipGroup)                              \
    X(objclass, "objclass", SkipGroup) X(objname, "objname", SkipGroup)                            \
    X(shp, "shp", Destination) X(shpinst, "shpinst", Destination) X(sp, "sp", Destination)         \
    X(sn, "sn", Destination) X(sv, "sv", Destination) X(shprslt, "shprslt", SkipGroup)             \
    X(shptxt, "shptxt", SkipGroup) X(do_, "do", SkipGroup)                                         \
    /* fields */                                                                                   \
    X(field, "field", Destination) X(fldinst, "fldinst", Destination)                              \
    X(fldrslt, "fldrslt", Destination) X(fldpriv, "fldpriv", SkipGroup)                            \
    X(formfield, "formfield", SkipGroup) X(datafield, "datafield", SkipGroup)                      \
    /* text outside the body */                                                                    \
    X(info, "info", Keep) X(header, "header", Keep) X(headerl, "headerl", Keep)     \
    X(headerr, "headerr", Keep) X(headerf, "headerf", Keep)                              \
    X(footer, "footer", Keep) X(footerl, "footerl", Keep)                                \
    X(footerr, "footerr", Keep) X(footerf, "footerf", Keep)                              \
    X(footnote, "footnote", Keep) X(annotation, "annotation", Keep)                      \
    X(atnid, "atnid", Keep) X(atnauthor, "atnauthor", Keep)                              \
    X(atndate, "atndate", Keep) X(atnref, "atnref", Keep)                                \
    X(atnicn, "atnicn", Keep) X(atntime, "atntime", Keep)                                \
    X(atnparent, "atnparent", Keep) X(ftnsep, "ftnsep", SkipGroup)                            \
    X(ftnsepc, "ftnsepc", SkipGroup) X(aftnsep, "aftnsep", SkipGroup)                              \
    X(aftnsepc, "aftnsepc", SkipGroup) X(ftncn, "ftncn", SkipGroup)                                \
    X(aftncn, "aftncn", SkipGroup) X(tc, "tc", Keep) X(tcn, "tcn", Keep)                 \
    X(xe, "xe", Keep) X(txe, "txe", Keep) X(bkmkstart, "bkmkstart", Keep)           \
    X(bkmkend, "bkmkend", Keep) X(atrfstart, "atrfstart", Keep) X(atrfend, "atrfend", Keep) X(falt, "falt", SkipGroup) X(panose, "panose", SkipGroup)     \
    X(fontemb, "fontemb", SkipGroup) X(fontfile, "fontfile", SkipGroup)                            \
    X(generator, "generator", SkipGroup) X(rsidtbl, "rsidtbl", SkipGroup)                          \
    X(xmlnstbl, "xmlnstbl", SkipGroup) X(themedata, "themedata", SkipGroup)                        \
    X(colorschememapping, "colorschememapping", SkipGroup)                                         \
    X(latentstyles, "latentstyles", SkipGroup) X(datastore, "datastore", SkipGroup)                \
    X(pgdsctbl, "pgdsctbl", SkipGroup) X(revtbl, "revtbl", SkipGroup)                              \
    X(filetbl, "filetbl", SkipGroup) X(template_, "template", SkipGroup)                           \
    X(userprops, "userprops", SkipGroup) X(docvar, "docvar", SkipGroup)                            \
    X(keycode, "keycode", SkipGroup) X(background, "background", SkipGroup)                        \
    X(nextfile, "nextfile", SkipGroup) X(pgptbl, "pgptbl", SkipGroup)                              \
    X(protusertbl, "protusertbl", SkipGroup) X(wgrffmtfilter, "wgrffmtfilter", SkipGroup)          \
    X(mmathPr, "mmathPr", SkipGroup) X(defchp, "defchp", SkipGroup)                                \
    X(defpap, "defpap", SkipGroup) X(comment, "comment", SkipGroup) X(title, "title", SkipGroup)   \
    X(author, "author", SkipGroup) X(operator_, "operator", SkipGroup)                             \
    X(subject, "subject", SkipGroup) X(keywords, "keywords", SkipGroup)                            \
    X(doccomm, "doccomm", SkipGroup) X(xmlopen, "xmlopen", SkipGroup)                              \
    X(xmlattrvalue, "xmlattrvalue", SkipGroup)                                                     \
    /* special characters */                                                                       \
    X(tab, "tab", Symbol) X(emdash, "emdash", Symbol) X(endash, "endash", Symbol)                  \
    X(emspace, "emspace", Symbol) X(enspace, "enspace", Symbol) X(qmspace, "qmspace", Symbol)      \
    X(bullet, "bullet", Symbol) X(lquote, "lquote", Symbol) X(rquote, "rquote", Symbol)            \
    X(ldblquote, "ldblquote", Symbol) X(rdblquote, "rdblquote", Symbol) X(zwj, "zwj", Symbol)      \
    X(zwnj, "zwnj", Symbol) X(ltrmark, "ltrmark", Symbol) X(rtlmark, "rtlmark", Symbol)            \
    X(chftn, "chftn", Flag)                                                                        \
    /* font slots, font kinds and style inheritance */                                             \
    X(af, "af", Value) X(loch, "loch", Flag) X(hich, "hich", Flag) X(dbch, "dbch", Flag)           \
    X(rtlch, "rtlch", Flag) X(ltrch, "ltrch", Flag) X(fnil, "fnil", Flag)                          \
    X(froman, "froman", Flag) X(fswiss, "fswiss", Flag) X(fmodern, "fmodern", Flag)                \
    X(fscript, "fscript", Flag) X(fdecor, "fdecor", Flag) X(ftech, "ftech", Flag)                  \
    X(fbidi, "fbidi", Flag) X(fprq, "fprq", Value) X(sbasedon, "sbasedon", Value)                \
    X(ltrpar, "ltrpar", Flag) X(rtlpar, "rtlpar", Flag)                                           \
    /* tab stops */                                                                                \
    X(tx, "tx", Value) X(tb, "tb", Value) X(tqr, "tqr", Flag) X(tqc, "tqc", Flag)                  \
    X(tqdec, "tqdec", Flag) X(tldot, "tldot", Flag) X(tlhyph, "tlhyph", Flag)                      \
    X(tlul, "tlul", Flag) X(tlth, "tlth", Flag) X(tleq, "tleq", Flag) X(tlmdot, "tlmdot", Flag)      \
    /* shading */                                                                                  \
    X(cbpat, "cbpat", Value) X(clcbpat, "clcbpat", Value) X(clmgf, "clmgf", Flag)                 \
    X(clmrg, "clmrg", Flag) X(clvmgf, "clvmgf", Flag) X(clvmrg, "clvmrg", Flag)                    \
    X(chatn, "chatn", Flag)                                                                        \
    /* page and sections */                                                                        \
    X(paperw, "paperw", Value) X(paperh, "paperh", Value) X(margl, "margl", Value)                 \
    X(margr, "margr", Value) X(margt, "margt", Value) X(margb, "margb", Value)                     \
    X(gutter, "gutter", Value) X(landscape, "landscape", Flag) X(pgwsxn, "pgwsxn", Value)          \
    X(pghsxn, "pghsxn", Value) X(marglsxn, "marglsxn", Value) X(margrsxn, "margrsxn", Value)       \
    X(margtsxn, "margtsxn", Value) X(margbsxn, "margbsxn", Value)                                  \
    X(guttersxn, "guttersxn", Value) X(lndscpsxn, "lndscpsxn", Flag) X(sectd, "sectd", Flag)       \
    X(titlepg, "titlepg", Flag) X(facingp, "facingp", Flag) X(sbknone, "sbknone", Flag)            \
    X(sbkcol, "sbkcol", Flag) X(sbkpage, "sbkpage", Flag) X(sbkeven, "sbkeven", Flag)              \
    X(sbkodd, "sbkodd", Flag) X(cols, "cols", Value) X(colsx, "colsx", Value)                      \
    X(pgnstarts, "pgnstarts", Value) X(pgnrestart, "pgnrestart", Flag)                             \
    X(pgncont, "pgncont", Flag) X(headery, "headery", Value) X(footery, "footery", Value)          \
    /* paragraph words Qt has no place for, kept and written back as given, from posx to       \
       saauto: positioned paragraphs, then pagination, widows, outline level and spacing */     \
    X(posx, "posx", Value) X(posy, "posy", Value) X(absw, "absw", Value) X(absh, "absh", Value)    \
    X(posxc, "posxc", Flag) X(posxi, "posxi", Flag) X(posxo, "posxo", Flag)                        \
    X(posxl, "posxl", Flag) X(posxr, "posxr", Flag) X(posyc, "posyc", Flag)                        \
    X(posyt, "posyt", Flag) X(posyb, "posyb", Flag) X(posyin, "posyin", Flag)                      \
    X(posyout, "posyout", Flag) X(posyil, "posyil", Flag) X(phmrg, "phmrg", Flag)                  \
    X(phpg, "phpg", Flag) X(phcol, "phcol", Flag) X(pvmrg, "pvmrg", Flag) X(pvpg, "pvpg", Flag)    \
    X(pvpara, "pvpara", Flag) X(dxfrtext, "dxfrtext", Value) X(dfrmtxtx, "dfrmtxtx", Value)        \
    X(dfrmtxty, "dfrmtxty", Value) X(nowrap, "nowrap", Flag) X(overlay, "overlay", Flag)           \
    X(absnoovrlp, "absnoovrlp", Value) X(abslock, "abslock", Value) X(posnegx, "posnegx", Value)   \
    X(posnegy, "posnegy", Value) X(wraparound, "wraparound", Flag)                                 \
    X(wraptight, "wraptight", Flag)                                                                \
    X(wrapthrough, "wrapthrough", Flag) X(dropcapli, "dropcapli", Value)                           \
    X(dropcapt, "dropcapt", Value) X(frmtxlrtb, "frmtxlrtb", Flag) X(frmtxtbrl, "frmtxtbrl", Flag) \
    X(frmtxbtlr, "frmtxbtlr", Flag) X(frmtxlrtbv, "frmtxlrtbv", Flag)                              \
    X(frmtxtbrlv, "frmtxtbrlv", Flag) X(keepn, "keepn", Flag) X(keep, "keep", Flag)               \
    X(pagebb, "pagebb", Flag) X(widctlpar, "widctlpar", Flag) X(nowidctlpar, "nowidctlpar", Flag)  \
    X(outlinelevel, "outlinelevel", Value) X(hyphpar, "hyphpar", Value) X(noline, "noline", Flag)  \
    X(contextualspace, "contextualspace", Flag) X(sbauto, "sbauto", Value)                        \
    X(saauto, "saauto", Value)
// clang-format on

enum class Word : std::uint16_t {
    // Stands first and so has the value 0; the listed words follow from 1 on. The table in
    // controlwords.cpp has no entry for it, which puts the ids one ahead of the table's indices:
    // rtf is entry 0 there but has the id 1. Do not index that table by id. Having no name, it
    // cannot be the result of a match, so getting it from lookupWord means that the word is not
    // listed. RTF has readers pass over a word they do not know, and over its whole group when \*
    // stands before it.
    Unknown,
// Takes the id of an entry and leaves out its name and kind. The two spellings are separate
// because a control word can be a C++ keyword: do, operator and template have the ids do_,
// operator_ and template_, while their strings stay as RTF writes them. The enum is scoped, so ids
// as short as b, i or u do not clash with other names in the namespace. Scoping does not help
// against macros, though: an id that is also the name of a macro defined before this point would
// be expanded.
#define RTF_WORD_ID(id, name, kind) id,
    // The order of the list becomes the order of the ids. Lookup goes by name and does not depend
    // on it, but some stretches have a meaning of their own. The border words from brdrnone to
    // brdrtnthtnlg run parallel to BorderKind: brdrdb comes 4 after brdrnone, and
    // BorderKind::Double is 4. The words written back as given form stretches too, named in the
    // list by their first and last word, such as lang to charscalex or posx to saauto. Put a new
    // word inside a stretch just when it belongs there, and keep the ends in place.
    RTF_CONTROL_WORDS(RTF_WORD_ID)
#undef RTF_WORD_ID
};

struct WordInfo
{
    // This is the field to test for a failed lookup, since a kind of Flag is also what many listed
    // words have. The name to look up comes without its backslash and without its parameter: for
    // \fs24 it is "fs", which gives Word::fs and Value. "FS" or "fs24" would give Unknown, because
    // the whole name is compared as it is.
    Word id = Word::Unknown;
    // Copied from the list entry, so it depends on the name alone: \b and \b0 both give Toggle,
    // and the caller, who has the parameter, works out on or off. For an unlisted word it stays
    // Flag, which says nothing about that word; code that switches on the kind before looking at
    // the id would take an unknown word for a known flag.
    WordKind kind = WordKind::Flag;
};

// Unknown words come back as Word::Unknown.
WordInfo lookupWord(std::string_view name);

// The character a Symbol word stands for.
char16_t symbolCharacter(Word word);

} // namespace rtf
