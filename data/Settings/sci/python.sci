# OrbIDE 2.0 editor settings for Python documents.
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

lexer=python
extensions=*.py

# Comment markers of Comment Block, Comment Stream and Comment Box
comment.block=#
comment.stream.start=
comment.stream.end=
comment.box.start=#
comment.box.middle=#
comment.box.end=#

property.fold=1
property.fold.compact=1
property.fold.quotes.python=1

# Keywords and soft keywords of Python 3 (style 5)
keywords.0=False None True and as assert async await break case class continue def del \
    elif else except finally for from global if import in is lambda match nonlocal not \
    or pass raise return try type while with yield

# Built-in functions, types, exceptions and common names (style 14)
keywords.1=abs aiter all anext any ascii bin bool breakpoint bytearray bytes callable \
    chr classmethod compile complex delattr dict dir divmod enumerate eval exec filter \
    float format frozenset getattr globals hasattr hash help hex id input int isinstance \
    issubclass iter len list locals map max memoryview min next object oct open ord pow \
    print property range repr reversed round set setattr slice sorted staticmethod str \
    sum super tuple vars zip self cls __name__ __main__ __init__ __file__ __doc__ \
    Exception ValueError TypeError KeyError IndexError AttributeError RuntimeError \
    StopIteration OSError NotImplementedError

# Styles of the lexer
# default
style.0=fore:#000000
# comment #
style.1=fore:#5F7A5F,italic
# number
style.2=fore:#008080
# double-quoted string
style.3=fore:#A31515
# single-quoted string
style.4=fore:#A31515
# keyword (set 0)
style.5=fore:#0000C0,bold
# triple-quoted string '''
style.6=fore:#4A7070,italic
# triple-quoted string """
style.7=fore:#4A7070,italic
# class name being defined
style.8=fore:#7A3E9D,bold
# function name being defined
style.9=fore:#2F5FA0,bold
# operator
style.10=fore:#404040
# identifier
style.11=fore:#000000
# comment block ##
style.12=fore:#5F7A5F,italic
# string not closed at the end of the line
style.13=fore:#A31515,back:#FBE3E3,eolfilled
# built-in name (set 1)
style.14=fore:#2F5FA0
# decorator @
style.15=fore:#8B4513
# f-string ""
style.16=fore:#A31515
# f-string ''
style.17=fore:#A31515
# triple-quoted f-string '''
style.18=fore:#4A7070,italic
# triple-quoted f-string """
style.19=fore:#4A7070,italic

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
