# Prints each Word comment of a .docx read with python-docx, one line each:
# author, text of the paragraph its range starts in, comment text (tab-separated).
import sys, zipfile
import docx
from docx.oxml.ns import qn
from docx.text.paragraph import Paragraph
from lxml import etree
path = sys.argv[1]
document = docx.Document(path)
notes = etree.fromstring(zipfile.ZipFile(path).read('word/comments.xml'))
comments = {}
for c in notes.iter(qn('w:comment')):
    comments[c.get(qn('w:id'))] = (c.get(qn('w:author')), ''.join(t.text or '' for t in c.iter(qn('w:t'))))
for start in document.element.body.iter(qn('w:commentRangeStart')):
    p = start.getparent()
    while p.tag != qn('w:p'):
        p = p.getparent()
    author, text = comments[start.get(qn('w:id'))]
    print('\t'.join([author, Paragraph(p, document).text, text]))
