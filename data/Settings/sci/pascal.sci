# OrbIDE 2.0 editor settings for Object Pascal and Free Pascal documents.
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

lexer=pascal
extensions=*.pas;*.pp

# Comment markers of Comment Block, Comment Stream and Comment Box
comment.block=//
comment.stream.start={
comment.stream.end=}
comment.box.start=(*
comment.box.middle= *
comment.box.end= *)

property.fold=1
property.fold.comment=1
property.fold.compact=1
property.fold.preprocessor=1
property.lexer.pascal.smart.highlighting=1

# Reserved words, directives and modifiers of Object Pascal and Free Pascal (style 9)
keywords.0=absolute abstract and array as asm assembler begin bitpacked break case cdecl \
    class const constref constructor continue cppdecl cvar default deprecated destructor \
    dispinterface dispose div do downto dynamic else end enumerator except exit \
    experimental export exports external false far file final finalization finally for \
    forward function generic goto helper if implementation implements in index inherited \
    initialization inline interface is label library local message mod name near new nil \
    nodefault nostackframe not object of oldfpccall on operator or otherwise out \
    overload override packed pascal platform private procedure program property \
    protected public published raise read readonly record register reintroduce repeat \
    resourcestring result safecall sealed self set shl shr softfloat specialize static \
    stdcall stored strict string then threadvar to true try type unimplemented unit \
    until uses var varargs virtual while with write writeonly xor

# Styles of the lexer
# default
style.0=fore:#000000
# identifier
style.1=fore:#000000
# comment { }
style.2=fore:#5F7A5F,italic
# comment (* *)
style.3=fore:#5F7A5F,italic
# line comment //
style.4=fore:#5F7A5F,italic
# compiler directive {$ }
style.5=fore:#8B4513
# compiler directive (*$ *)
style.6=fore:#8B4513
# number
style.7=fore:#008080
# hexadecimal number $FF
style.8=fore:#008080
# keyword (set 0)
style.9=fore:#0000C0,bold
# string
style.10=fore:#A31515
# string not closed at the end of the line
style.11=fore:#A31515,back:#FBE3E3,eolfilled
# character #65
style.12=fore:#A31515
# operator
style.13=fore:#404040
# inline assembler
style.14=fore:#8B4513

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
