"""Reads the window description as tools/form_compiler writes it for the page (--json), into
plain objects: the same reading of resources/unit1.form as the desktop's."""
import json
from dataclasses import dataclass, field


@dataclass
class FormObject:
    name: str
    class_name: str
    properties: dict = field(default_factory=dict)
    children: list = field(default_factory=list)


def _object(node):
    return FormObject(node['name'], node['class_name'], node['properties'],
                      [_object(child) for child in node['children']])


def read_form(path):
    with open(path, encoding='utf-8') as f:
        return _object(json.load(f))
