// The probe's prefix form of a math-object tree, built without the kernel:
//
//   FORM  := ATOM | (run [TEXT]) | (row FORM...) | (abs FORM) | (sqrt FORM)
//          | (paren FORM) | (power FORM) | (frac NUM DEN) | (root RADICAND INDEX)
//          | (diff EXPR VAR) | (log ARG BASE) | (list FORM)
//          | (grid R C FORM...) | (matrix R C FORM...)
//          | (piecewise COND VALUE ...) | (system EQUATION... VARIABLES)
//          | (sum BODY LOWER UPPER VARIABLE) | (product ...) | (integral ...)
//          | (lim BODY VARIABLE POINT) | (dms DEGREES MINUTES SECONDS)
//          | (heaviside F) | (gamma F) | (delta F) | (deltaderiv ARGUMENT ORDER)
//          | (fourier EXPRESSION VARIABLE RESULT) | (invfourier ...) | (laplace ...) | (invlaplace ...)
//          | (nthdiff EXPRESSION VARIABLE ORDER)
//
// An ATOM (a word without blanks or parentheses) is a character run of that
// text; (run TEXT) takes the rest up to its closing parenthesis. Texts use
// the probe's \xHH escapes (\x28 and \x29 for parentheses in a run).
// A piecewise form takes condition-value pairs in the order its text is
// written; a system takes its equations and, last, its variables.
#pragma once

#include <string>

#include "mathobjects/linear_math_object.h"

// The tree of form; an unset reference and *error set when form is malformed.
LMORef BuildMathForm(const std::string& form, std::string* error);

// The form of a tree (every run as (run TEXT), a number field as
// (number TEXT)); objects without a head show as (kind N).
std::string MathFormOf(const LMORef& tree);
// Text as the probe's subcommands print it: bytes outside 0x20..0x7E and
// the characters of alsoEscaped as \xHH, a backslash as \\.
std::string MathEscape(const char* text, const char* alsoEscaped);
