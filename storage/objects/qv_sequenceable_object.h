// An object that writes itself to the object stream and reads itself back:
// the base of every document and of the objects inside documents. The
// stream's object writer announces the object and calls Write, which writes
// the type code and the data; a factory re-creates it from the type code and
// the reader calls Read for the data after the type code.
#pragma once

class QVReadFile;
class QVWriteFile;

class QVSequenceableObject {
 public:
  virtual ~QVSequenceableObject() = default;
  // The results are the class's own (the stream does not use them).
  virtual int Write(QVWriteFile& file) = 0;
  virtual int Read(QVReadFile& file) = 0;
};
