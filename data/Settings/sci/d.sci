# OrbIDE 2.0 editor settings for D documents.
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

lexer=d
extensions=*.d

# Comment markers of Comment Block, Comment Stream and Comment Box
comment.block=//
comment.stream.start=/*
comment.stream.end=*/
comment.box.start=/*
comment.box.middle= *
comment.box.end= */

property.fold=1
property.fold.comment=1
property.fold.compact=1
property.fold.at.else=1

# Keywords of D (style 6)
keywords.0=abstract alias align asm assert auto body break case cast catch class const \
    continue debug default delegate delete deprecated do else enum export extern false \
    final finally for foreach foreach_reverse function goto if immutable import in inout \
    interface invariant is lazy macro mixin module new nothrow null out override package \
    pragma private protected public pure ref return scope shared static struct super \
    switch synchronized template this throw true try typeid typeof union unittest \
    version while with __FILE__ __FILE_FULL_PATH__ __FUNCTION__ __LINE__ __MODULE__ \
    __PRETTY_FUNCTION__ __gshared __parameters __traits __vector __DATE__ __EOF__ \
    __TIME__ __TIMESTAMP__ __VENDOR__ __VERSION__

# Basic types (style 7)
keywords.1=bool byte ubyte short ushort int uint long ulong cent ucent char wchar dchar \
    float double real ifloat idouble ireal cfloat cdouble creal void

# Keywords of documentation comments, written after @ (style 16)
keywords.2=param params return returns throws see since deprecated author version bug \
    todo example

# Aliases and classes of the runtime (style 9)
keywords.3=string wstring dstring size_t ptrdiff_t sizediff_t hash_t equals_t noreturn \
    Object Throwable Exception Error

# Styles of the lexer
# default
style.0=fore:#000000
# block comment /* */
style.1=fore:#5F7A5F,italic
# line comment //
style.2=fore:#5F7A5F,italic
# documentation comment /** */
style.3=fore:#4A7070,italic
# nested comment /+ +/
style.4=fore:#5F7A5F,italic
# number
style.5=fore:#008080
# keyword (set 0)
style.6=fore:#0000C0,bold
# basic type (set 1)
style.7=fore:#2F5FA0
# keyword of set 2
style.8=fore:#2E6A80,bold,italic
# type alias (set 3)
style.9=fore:#7A3E9D
# string
style.10=fore:#A31515
# string not closed at the end of the line
style.11=fore:#A31515,back:#FBE3E3,eolfilled
# character
style.12=fore:#A31515
# operator
style.13=fore:#404040
# identifier
style.14=fore:#000000
# documentation line comment ///
style.15=fore:#4A7070,italic
# documentation keyword (set 2)
style.16=fore:#2E6A80,bold,italic
# unknown documentation keyword
style.17=fore:#C03030,italic
# backquoted string `...`
style.18=fore:#8B2252
# raw string r"..."
style.19=fore:#8B2252
# keyword of set 4
style.20=fore:#0000C0,bold
# keyword of set 5
style.21=fore:#0000C0,bold
# keyword of set 6
style.22=fore:#0000C0,bold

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
