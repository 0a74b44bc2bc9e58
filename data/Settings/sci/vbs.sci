# OrbIDE 2.0 editor settings for VBScript documents.
#
# Format: one setting per line, key=value. A line whose first non-blank character
# is '#' is a comment; blank lines are ignored. A line ending in '\' continues on
# the next line, the two parts joined by one blank.
#   lexer=<name>             Scintilla lexer: cpp, d, pascal, vb, vbscript,
#                            hypertext, haskell, python, or null for no colouring
#   extensions=<wildcards>   the files this language is for (informational only)
#   keywords.N=<words>       keyword set N (0-8) of the lexer, words separated by
#                            blanks; a repeated keywords.N adds to the set
#   style.N=<attributes>     look of the lexer's style number N (0-255), attributes
#                            separated by ',':  fore:#RRGGBB  back:#RRGGBB  bold
#                            italic  underline  eolfilled  font:<name>  size:<points>
#   property.<name>=<value>  a lexer property, e.g. property.fold.compact=1
#   comment.<kind>=<marker>  a comment marker: block (line comment), stream.start,
#                            stream.end, box.start, box.middle, box.end; taken as
#                            written after '=', leading blanks included; empty when
#                            the language has no comment of that kind
#   caret.fore=#RRGGBB       the caret's colour
#   caret.line=0|1           highlight the caret's line; caret.line.back=#RRGGBB
#                            its background
#   selection.fore=#RRGGBB   text colour and background of the selection
#   selection.back=#RRGGBB
#   edge.column=<0-999>      a vertical line at that column (0: none);
#   edge.colour=#RRGGBB      edge.colour its colour
# Keys other than keywords.N appear at most once. A property.fold* set here
# takes the place of the editor's own folding flag of that name.
# Styles 32-37 belong to the editor itself: 32 every style's base, 33 line
# numbers, 34 matching brace, 35 unmatched brace, 36 control characters,
# 37 indentation guides. The font name and size come from the Preferences, so
# the styles here leave them out.
#
# The lexer compares words in lower case, so every keyword here is written in
# lower case; it matches Dim, DIM and dim alike.

lexer=vbscript
extensions=*.vbs

# Comment markers of Comment Block, Comment Stream and Comment Box
comment.block='
comment.stream.start=
comment.stream.end=
comment.box.start='
comment.box.middle='
comment.box.end='

# Keywords of VBScript (style 3)
keywords.0=and as byref byval call case class const default dim do each else elseif \
    empty end eqv erase error exit explicit false for function get goto if imp in is let \
    loop me mod new next not nothing null on option or preserve private property public \
    randomize redim rem resume select set step stop sub then to true until wend while \
    with xor

# Built-in functions and objects (style 10)
keywords.1=abs array asc atn cbool cbyte ccur cdate cdbl chr cint clng cos createobject \
    csng cstr date dateadd datediff datepart dateserial datevalue day escape eval \
    execute executeglobal exp filter fix formatcurrency formatdatetime formatnumber \
    formatpercent getlocale getobject getref hex hour inputbox instr instrrev int \
    isarray isdate isempty isnull isnumeric isobject join lbound lcase left len \
    loadpicture log ltrim mid minute month monthname msgbox now oct replace rgb right \
    rnd round rtrim scriptengine second setlocale sgn sin space split sqr strcomp string \
    strreverse tan time timer timeserial timevalue trim typename ubound ucase unescape \
    vartype weekday weekdayname year wscript err

# Built-in constants (style 11)
keywords.2=vbcr vblf vbcrlf vbnewline vbtab vbnullchar vbnullstring vbobjecterror vbtrue \
    vbfalse vbusedefault vbokonly vbokcancel vbabortretryignore vbyesnocancel vbyesno \
    vbretrycancel vbcritical vbquestion vbexclamation vbinformation vbdefaultbutton1 \
    vbdefaultbutton2 vbdefaultbutton3 vbok vbcancel vbabort vbretry vbignore vbyes vbno \
    vbbinarycompare vbtextcompare vbsunday vbmonday vbtuesday vbwednesday vbthursday \
    vbfriday vbsaturday vbempty vbnull vbinteger vblong vbsingle vbdouble vbcurrency \
    vbdate vbstring vbobject vberror vbboolean vbvariant vbbyte vbarray

# Styles of the lexer
# default
style.0=fore:#000000
# comment ' or Rem
style.1=fore:#5F7A5F,italic
# number
style.2=fore:#008080
# keyword (set 0)
style.3=fore:#0000C0,bold
# string
style.4=fore:#A31515
# preprocessor #If, #Region
style.5=fore:#8B4513
# operator
style.6=fore:#404040
# identifier
style.7=fore:#000000
# date literal #...#
style.8=fore:#008080
# string not closed at the end of the line
style.9=fore:#A31515,back:#FBE3E3,eolfilled
# keyword of set 1
style.10=fore:#2F5FA0
# keyword of set 2
style.11=fore:#7A3E9D
# keyword of set 3
style.12=fore:#2F5FA0
# constant
style.13=fore:#7A3E9D
# label
style.15=fore:#8B4513,bold
# error
style.16=fore:#FFFFFF,back:#C03030
# hexadecimal number
style.17=fore:#008080
# binary number
style.18=fore:#008080

# Styles of the editor
# base of every style
style.32=fore:#000000,back:#FFFFFF
# line numbers
style.33=fore:#808080,back:#F2F2F2
# matching brace
style.34=fore:#0000FF,back:#D8F0D8,bold
# unmatched brace
style.35=fore:#FF0000,back:#FBE3E3,bold
# indentation guides
style.37=fore:#C0C0C0
