#!/usr/bin/env python3
"""Validates a JSON document against a JSON schema (draft 2020-12).

validate_json.py SCHEMA DOCUMENT   (DOCUMENT "-": standard input)
Exit status 0 when the document matches; 1 with one line per error otherwise.
"""
import json
import sys

import jsonschema


def main():
    with open(sys.argv[1], encoding="utf-8") as schema_file:
        schema = json.load(schema_file)
    if sys.argv[2] == "-":
        document = json.load(sys.stdin)
    else:
        with open(sys.argv[2], encoding="utf-8") as document_file:
            document = json.load(document_file)
    jsonschema.Draft202012Validator.check_schema(schema)
    validator = jsonschema.Draft202012Validator(schema)
    errors = sorted(validator.iter_errors(document), key=lambda error: list(error.path))
    for error in errors:
        print("/".join(str(part) for part in error.path) + ": " + error.message)
    return 1 if errors else 0


if __name__ == "__main__":
    sys.exit(main())
