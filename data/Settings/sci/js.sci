# OrbIDE 2.0 editor settings for JavaScript documents.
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
# JavaScript has no preprocessor, so its tracking is off; template literals
# `...` are shown in the raw string style (20).

lexer=cpp
extensions=*.js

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
property.lexer.cpp.track.preprocessor=0
property.lexer.cpp.backquoted.strings=1

# Keywords, reserved words and literals of JavaScript (style 5)
keywords.0=async await break case catch class const continue debugger default delete do \
    else enum export extends false finally for from function get if implements import in \
    instanceof interface let new null of package private protected public return set \
    static super switch this throw true try typeof undefined var void while with yield \
    arguments NaN Infinity

# Global objects and functions of the language and the browser (style 16)
keywords.1=Array ArrayBuffer BigInt Boolean DataView Date Error EvalError Function Intl \
    JSON Map Math Number Object Promise Proxy RangeError ReferenceError Reflect RegExp \
    Set String Symbol SyntaxError TypeError URIError WeakMap WeakSet console document \
    window navigator location history localStorage sessionStorage globalThis alert \
    confirm prompt fetch parseInt parseFloat isNaN isFinite encodeURI encodeURIComponent \
    decodeURI decodeURIComponent setTimeout setInterval clearTimeout clearInterval \
    requestAnimationFrame XMLHttpRequest

# JSDoc tags (style 17)
keywords.2=abstract async augments author callback class classdesc const constant \
    constructor default deprecated description enum event example exports extends \
    external file fires function generator global ignore implements inheritdoc inner \
    instance interface kind license link member memberof mixin module name namespace \
    override param private property protected public readonly requires return returns \
    see since static summary this throws todo type typedef variation version yields

# Task markers inside comments (style 26)
keywords.5=TODO FIXME XXX HACK BUG NOTE

# Styles of the lexer
# default
style.0=fore:#000000
# block comment /* */
style.1=fore:#5F7A5F,italic
# line comment //
style.2=fore:#5F7A5F,italic
# documentation comment /** */
style.3=fore:#4A7070,italic
# number
style.4=fore:#008080
# keyword (set 0)
style.5=fore:#0000C0,bold
# double-quoted string
style.6=fore:#A31515
# single-quoted string or character
style.7=fore:#A31515
# UUID
style.8=fore:#008080
# preprocessor line
style.9=fore:#8B4513
# operator
style.10=fore:#404040
# identifier
style.11=fore:#000000
# string not closed at the end of the line
style.12=fore:#A31515,back:#FBE3E3,eolfilled
# verbatim string @""
style.13=fore:#A31515
# regular expression
style.14=fore:#6A2C91,back:#F5F0FA
# documentation line comment /// or //!
style.15=fore:#4A7070,italic
# secondary keyword (set 1)
style.16=fore:#2F5FA0
# documentation keyword (set 2)
style.17=fore:#2E6A80,bold,italic
# unknown documentation keyword
style.18=fore:#C03030,italic
# global class or typedef (set 3)
style.19=fore:#7A3E9D
# raw string
style.20=fore:#8B2252
# triple-quoted string
style.21=fore:#A31515
# hash-quoted string
style.22=fore:#A31515
# comment in a preprocessor line
style.23=fore:#5F7A5F,italic
# documentation comment in a preprocessor line
style.24=fore:#4A7070,italic
# user-defined literal
style.25=fore:#008080
# task marker (set 5) in a comment
style.26=fore:#D06000,bold,italic
# escape sequence in a string
style.27=fore:#B5651D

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
