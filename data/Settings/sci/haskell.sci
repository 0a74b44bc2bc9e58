# OrbIDE 2.0 editor settings for Haskell documents.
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

lexer=haskell
extensions=*.hs

# Comment markers of Comment Block, Comment Stream and Comment Box
comment.block=--
comment.stream.start={-
comment.stream.end=-}
comment.box.start={-
comment.box.middle= -
comment.box.end= -}

property.fold=1
property.fold.comment=1
property.fold.compact=1
property.fold.haskell.imports=0
property.lexer.haskell.allow.hash=1
property.lexer.haskell.allow.quotes=1

# Keywords of Haskell 2010 and of common GHC extensions (style 2)
keywords.0=as case class data default deriving do else family forall foreign hiding if \
    import in infix infixl infixr instance let mdo module newtype of proc qualified rec \
    then type where

# Keywords of foreign declarations (style 2 after foreign)
keywords.1=capi ccall cplusplus dotnet export import interruptible javascript jvm prim \
    safe stdcall unsafe

# Reserved operators (style 20)
keywords.2=.. : :: = \ | <- -> @ ~ =>

# Styles of the lexer
# default
style.0=fore:#000000
# identifier
style.1=fore:#000000
# keyword (set 0)
style.2=fore:#0000C0,bold
# number
style.3=fore:#008080
# string
style.4=fore:#A31515
# character
style.5=fore:#A31515
# class name
style.6=fore:#7A3E9D
# module name
style.7=fore:#2F5FA0
# capitalised name: type or constructor
style.8=fore:#2F5FA0
# data type name
style.9=fore:#7A3E9D
# import
style.10=fore:#0000C0,bold
# operator
style.11=fore:#404040
# instance
style.12=fore:#7A3E9D
# line comment --
style.13=fore:#5F7A5F,italic
# block comment {- -}
style.14=fore:#5F7A5F,italic
# nested block comment, second level
style.15=fore:#5F7A5F,italic
# nested block comment, third level
style.16=fore:#5F7A5F,italic
# pragma {-# #-}
style.17=fore:#8B4513
# C preprocessor line
style.18=fore:#8B4513
# string not closed at the end of the line
style.19=fore:#A31515,back:#FBE3E3,eolfilled
# reserved operator (set 2)
style.20=fore:#0000C0
# literate Haskell comment
style.21=fore:#5F7A5F,italic
# literate Haskell code marker
style.22=fore:#8B4513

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
